// Linked into the test programs that load the web engine. The engine's own
// library deletes objects with a size other than the one it allocated them
// with (allocation and deletion both inside libQt6WebEngineCore); the
// sanitizer of this compiler cannot suppress such a report by library, so
// sanitized builds of these programs leave that one check off. Every other
// check stays on, and the other test programs keep it too. See
// scripts/sanitize.supp.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __asan_default_options() { return "new_delete_type_mismatch=0"; }
#endif
