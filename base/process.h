#pragma once

namespace hintloom {

// What a front end sets up before it opens its first file:
// - a write past the file-size limit (ulimit -f) fails with EFBIG, to be reported with the file's
//   name and its temporary file removed, instead of the signal ending the process on the spot;
// - a standard stream that was closed is held open on /dev/null the wrong way round, so that no
//   file opened later takes its number and receives what was meant for the terminal, while every
//   write to it, or read from it, still fails;
// - under a limit on the address space, every thread allocates from one arena.
void PrepareProcess();

}  // namespace hintloom
