// SPDX-License-Identifier: GPL-3.0-or-later
// Preloaded into a process by scripts/crash-test.sh: kills the process with SIGKILL on entry to
// its Nth call (counted over all its threads) of a call that makes data or names durable or
// changes names: fsync, fdatasync, rename, renameat, renameat2, link, linkat, unlink, unlinkat.
// N comes from QUORVIK_KILL_AT; without it nothing is killed. QUORVIK_KILL_COUNT, when set,
// names a file that gets the number of calls made when the process exits normally.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

static long g_killAt = -1;
static long g_calls = 0;

__attribute__((constructor)) static void Start(void) {
    const char* at = getenv("QUORVIK_KILL_AT");
    if (at)
        g_killAt = atol(at);
}

__attribute__((destructor)) static void End(void) {
    const char* path = getenv("QUORVIK_KILL_COUNT");
    FILE* out = path ? fopen(path, "w") : NULL;
    if (out) {
        fprintf(out, "%ld\n", __atomic_load_n(&g_calls, __ATOMIC_SEQ_CST));
        fclose(out);
    }
}

static void Count(void) {
    if (__atomic_add_fetch(&g_calls, 1, __ATOMIC_SEQ_CST) == g_killAt)
        kill(getpid(), SIGKILL);
}

#define NEXT(name) ((__typeof__(&name))dlsym(RTLD_NEXT, #name))

int fsync(int fd) { Count(); return NEXT(fsync)(fd); }
int fdatasync(int fd) { Count(); return NEXT(fdatasync)(fd); }
int rename(const char* a, const char* b) { Count(); return NEXT(rename)(a, b); }
int renameat(int da, const char* a, int db, const char* b) { Count(); return NEXT(renameat)(da, a, db, b); }
int renameat2(int da, const char* a, int db, const char* b, unsigned flags) {
    Count();
    return NEXT(renameat2)(da, a, db, b, flags);
}
int link(const char* a, const char* b) { Count(); return NEXT(link)(a, b); }
int linkat(int da, const char* a, int db, const char* b, int flags) { Count(); return NEXT(linkat)(da, a, db, b, flags); }
int unlink(const char* a) { Count(); return NEXT(unlink)(a); }
int unlinkat(int d, const char* a, int flags) { Count(); return NEXT(unlinkat)(d, a, flags); }
