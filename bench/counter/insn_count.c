/*
 * Counts the guest instructions that qemu-arm executes, for the instruction
 * figures of the benchmarks: unlike time, the count repeats exactly for the
 * same program, arguments and environment on any machine.
 *
 * Each translated block gets an inline add of its instruction count, run
 * every time the block executes. The total goes to the file given as
 * outfile=PATH, or to standard error. One counter serves all guest threads
 * and the adds are not atomic, so count single-threaded runs.
 *
 * The distribution ships no plugin header; the few declarations needed are
 * written out here and must match the emulator's plugin interface.
 */
#include <inttypes.h>
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#define PLUGIN_EXPORT __attribute__((visibility("default")))

typedef uint64_t qemu_plugin_id_t;
typedef struct qemu_info_t qemu_info_t;
struct qemu_plugin_tb;

enum qemu_plugin_op { QEMU_PLUGIN_INLINE_ADD_U64 = 0 };

typedef void (*qemu_plugin_vcpu_tb_trans_cb_t)(qemu_plugin_id_t id, struct qemu_plugin_tb *tb);
typedef void (*qemu_plugin_udata_cb_t)(qemu_plugin_id_t id, void *userdata);

void qemu_plugin_register_vcpu_tb_trans_cb(qemu_plugin_id_t id, qemu_plugin_vcpu_tb_trans_cb_t cb);
size_t qemu_plugin_tb_n_insns(const struct qemu_plugin_tb *tb);
void qemu_plugin_register_vcpu_tb_exec_inline(struct qemu_plugin_tb *tb, enum qemu_plugin_op op,
                                              void *ptr, uint64_t imm);
void qemu_plugin_register_atexit_cb(qemu_plugin_id_t id, qemu_plugin_udata_cb_t cb, void *userdata);

/* The plugin interface version this file is written against. */
PLUGIN_EXPORT int qemu_plugin_version = 1;

static uint64_t executed_insns;
static char out_path[4096];

static void on_translate(qemu_plugin_id_t id, struct qemu_plugin_tb *tb) {
    (void)id;
    qemu_plugin_register_vcpu_tb_exec_inline(tb, QEMU_PLUGIN_INLINE_ADD_U64, &executed_insns,
                                             qemu_plugin_tb_n_insns(tb));
}

static void on_exit(qemu_plugin_id_t id, void *userdata) {
    (void)id;
    (void)userdata;
    FILE *out = out_path[0] ? fopen(out_path, "w") : stderr;
    if (!out) {
        perror(out_path);
        return;
    }
    fprintf(out, "%" PRIu64 "\n", executed_insns);
    if (out != stderr) fclose(out);
}

PLUGIN_EXPORT int qemu_plugin_install(qemu_plugin_id_t id, const qemu_info_t *info, int argc,
                                      char **argv) {
    (void)info;
    static const char kOutfile[] = "outfile=";
    for (int i = 0; i < argc; ++i) {
        if (strncmp(argv[i], kOutfile, sizeof kOutfile - 1) != 0) {
            fprintf(stderr, "insn_count: unknown argument %s\n", argv[i]);
            return -1;
        }
        const char *path = argv[i] + sizeof kOutfile - 1;
        if (strlen(path) >= sizeof out_path) {
            fprintf(stderr, "insn_count: output path too long\n");
            return -1;
        }
        strcpy(out_path, path);
    }
    qemu_plugin_register_vcpu_tb_trans_cb(id, on_translate);
    qemu_plugin_register_atexit_cb(id, on_exit, NULL);
    return 0;
}
