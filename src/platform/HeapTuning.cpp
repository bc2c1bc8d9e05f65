#include "platform/HeapTuning.h"

#include <QCoreApplication>
#include <QTimer>
#include <atomic>

#include <cstdint>
#include <sys/mman.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace tidepost {

void KeepFreedHeapSmall() {
#if defined(__GLIBC__)
    // glibc otherwise raises these limits after large frees and then keeps tens of MiB of freed
    // heap, and gives every worker thread a heap of its own that is never shrunk: fixed limits
    // and two heaps keep resident memory close to what is in use.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    mallopt(M_TRIM_THRESHOLD, 512 * 1024);
    mallopt(M_ARENA_MAX, 2);
#endif
}

void ReturnFreedHeap() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

void ReturnFreedHeapSoon() {
#if defined(__GLIBC__)
    static std::atomic<bool> queued{false};
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return ReturnFreedHeap();
    if (queued.exchange(true)) return;
    QTimer::singleShot(0, app, [] {
        queued = false;
        ReturnFreedHeap();
    });
#endif
}

void PreferLargePages(void* data, qsizetype bytes) {
#if defined(MADV_HUGEPAGE)
    constexpr std::uintptr_t kStretch = 2 * 1024 * 1024;
    const auto begin = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t first = (begin + kStretch - 1) & ~(kStretch - 1);
    const std::uintptr_t last = (begin + std::uintptr_t(bytes)) & ~(kStretch - 1);
    // Only advice: where the system has no large pages to give, the buffer is filled as ever.
    if (bytes > 0 && last > first) (void)::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#else
    (void)data;
    (void)bytes;
#endif
}

}  // namespace tidepost
