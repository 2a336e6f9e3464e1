// Counts the C library's allocation calls while `heap_counter::counting` is
// set. It replaces malloc, calloc, realloc and free for the whole program,
// so exactly one source file of a test program includes it. The sanitizers
// replace the allocator themselves: their builds skip such tests.
#ifndef CAMSIDE_TESTS_HEAP_COUNTER_H
#define CAMSIDE_TESTS_HEAP_COUNTER_H

#include <cstddef>

extern "C" {
void *__libc_malloc(size_t);
void *__libc_calloc(size_t, size_t);
void *__libc_realloc(void *, size_t);
void __libc_free(void *);
}

namespace heap_counter {
bool counting = false;
int calls = 0;
} // namespace heap_counter

extern "C" {
void *malloc(size_t n) {
    heap_counter::calls += heap_counter::counting;
    return __libc_malloc(n);
}
void *calloc(size_t n, size_t s) {
    heap_counter::calls += heap_counter::counting;
    return __libc_calloc(n, s);
}
void *realloc(void *p, size_t n) {
    heap_counter::calls += heap_counter::counting;
    return __libc_realloc(p, n);
}
void free(void *p) {
    heap_counter::calls += heap_counter::counting && p != nullptr;
    __libc_free(p);
}
}

#endif
