/* A probe library for the tests that passes every call on to the library
   named by TAVIK_RECORDED_PROBE and notes each call with its result, so a
   test sees what reached the probe and what the probe answered. */
#include <dlfcn.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static void* target;
static char calls[8192];

static void* entry(const char* name) {
    if (!target) {
        const char* path = getenv("TAVIK_RECORDED_PROBE");
        target = path ? dlopen(path, RTLD_NOW | RTLD_LOCAL) : NULL;
    }
    return target ? dlsym(target, name) : NULL;
}

static void note(const char* format, ...) {
    const size_t used = strlen(calls);
    va_list args;
    va_start(args, format);
    vsnprintf(calls + used, sizeof calls - used, format, args);
    va_end(args);
}

/* Each call and its result, one a line: "SETCOLOR 0 0 0 0 = 1". */
const char* RecordedProbeCalls(void) {
    return calls;
}

unsigned char OPEN(void) {
    unsigned char (*f)(void) = (unsigned char (*)(void))entry("OPEN");
    const unsigned char result = f ? f() : 0;
    note("OPEN = %u\n", result);
    return result;
}

void CLOSE(void) {
    void (*f)(void) = (void (*)(void))entry("CLOSE");
    if (f)
        f();
    note("CLOSE\n");
}

unsigned char SETCOLOR(unsigned char r, unsigned char g, unsigned char b, unsigned char pulse) {
    unsigned char (*f)(unsigned char, unsigned char, unsigned char, unsigned char) =
        (unsigned char (*)(unsigned char, unsigned char, unsigned char, unsigned char))entry("SETCOLOR");
    const unsigned char result = f ? f(r, g, b, pulse) : 0;
    note("SETCOLOR %u %u %u %u = %u\n", r, g, b, pulse, result);
    return result;
}

/* The frequency in hundredths, so the record does not depend on the locale. */
unsigned char SETFQ(unsigned char level, float frequency) {
    unsigned char (*f)(unsigned char, float) = (unsigned char (*)(unsigned char, float))entry("SETFQ");
    const unsigned char result = f ? f(level, frequency) : 0;
    note("SETFQ %u %ld = %u\n", level, (long)(frequency * 100.0f), result);
    return result;
}

void GETDLLINFO(char* name, unsigned char* version) {
    void (*f)(char*, unsigned char*) = (void (*)(char*, unsigned char*))entry("GETDLLINFO");
    if (f)
        f(name, version);
}
