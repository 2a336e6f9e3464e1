#pragma once
#include <string>
#include <vector>

// One row of a zoom lens table: a zoom position and the focus positions
// that keep near and far objects sharp at it.
struct ZMAParam {
    int zoom = 0;
    int focusNear = 0;
    int focusFar = 0;
};

// The lens table algorithm of a zoom block: holds the table's rows.
class CameraLensZMAAlgorithm {
public:
    void setZMAParam(const std::vector<ZMAParam> &p_rows) { m_rows = p_rows; }
    const std::vector<ZMAParam> &getZMAParam() const { return m_rows; }

private:
    std::vector<ZMAParam> m_rows;
};

// Reads a lens table file: one row per line, three decimal numbers.
class ZMAParamFileToArray {
public:
    // False when the file does not exist.
    bool setFilePath(const std::string &p_strPath);
    // False when the file cannot be read or holds no row.
    bool get(std::vector<ZMAParam> &p_rows);

private:
    std::string m_strPath;
};
