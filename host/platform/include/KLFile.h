#pragma once
#include <cstdint>
#include <cstdio>

// A file of the device. The file is closed when the object goes.
class KLFile {
public:
    enum Mode : uint8_t {
        ReadMode = 1,   // read an existing file
        WriteMode = 98, // write, creating the file or replacing its content
    };

    KLFile() = default;
    ~KLFile();
    KLFile(const KLFile &) = delete;
    KLFile &operator=(const KLFile &) = delete;

    // Nonzero on success.
    int open(const char *p_szPath, uint8_t p_nMode);
    // Byte count of the open file; -1 when none is open.
    int64_t getLength();
    // Answers the count read.
    int read(void *p_pBuffer, int p_nCount);
    // Answers the count written, or -1 on failure.
    int write(const void *p_pData, int p_nCount);
    // Pushes written bytes to the device. Nonzero on success.
    int flush();
    void close();

    static bool isExist(const char *p_szPath);
    // Renames a file, replacing the target in one step. Nonzero on success.
    static int rename(const char *p_szFrom, const char *p_szTo);
    // Deletes a file. Nonzero on success.
    static int remove(const char *p_szPath);
    // The permission bits of a file (07777 of its mode), read or set.
    // Nonzero on success.
    static int getMode(const char *p_szPath, unsigned int &p_nMode);
    static int setMode(const char *p_szPath, unsigned int p_nMode);

private:
    FILE *m_pFile = nullptr;
};
