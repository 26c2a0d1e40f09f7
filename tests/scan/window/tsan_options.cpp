// The ThreadSanitizer options of the variant, built in so that the program run by
// itself (not through ctest) watches what ctest's run watches: Qt is not
// instrumented, and the allocations of its own pooled painting threads would show
// up as races between Qt's threads.
extern "C" const char* __tsan_default_options() { return "ignore_noninstrumented_modules=1"; }
