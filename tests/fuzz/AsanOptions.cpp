// Built into every target. ASan's default 256 MB quarantine makes each
// allocation touch fresh pages, which on these machines costs more than the
// rules themselves; 16 MB still outlasts anything one input frees.
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=16"; }
