// How the program keeps the memory it frees.
#pragma once

// Pictures of 50 MB and more come and go on every step of the picture editor, and a build
// makes and frees the tables of thousands of pages on several threads. By default the C
// library maps each large block from fresh pages and unmaps it when freed, and grows each
// thread's heap a little at a time; on virtual machines the page faults and the changes of
// the address space (every thread waits for them) cost more than the work. Freed blocks stay
// in the heap instead (up to 1 GB) and are handed out again, and a heap grows 32 MB at a time.
// Called first thing by the program (and by the benchmarks that run what it runs).
void KeepFreedMemory();
