// Sanitizer builds only. LeakSanitizer's tracer crashes reading the GL
// driver's thread-local memory when it intercepts __tls_get_addr; the leak
// check itself still runs. Options in ASAN_OPTIONS are read after these.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
