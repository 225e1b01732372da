#pragma once
// How the C library keeps the memory the program frees.
namespace platform {

// Lists are filled, freed and filled again all day, tens of megabytes at a
// time. By default the C library gives large freed blocks back to the system
// at once, and the next fill pays for fresh zeroed pages page by page; this
// keeps up to a few hundred megabytes of freed memory for reuse instead.
// Call once, at start-up.
void KeepFreedMemoryForReuse();

}  // namespace platform
