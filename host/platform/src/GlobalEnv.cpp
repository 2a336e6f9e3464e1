/*
 * Hands out one GlobalEnv, built at the first getInstance call.
 */
#include "GlobalEnv.h"

GlobalEnv *GlobalEnv::getInstance() {
    static GlobalEnv s_env;
    return &s_env;
}
