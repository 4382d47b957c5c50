// A full disk for the program's file writer: while a FullDisk lives, every
// write of ReplaceFile stores half of what it is given and then fails with
// ENOSPC, as a disk that fills up does.
#pragma once

#include "FileReplace.h"

class FullDisk {
public:
    FullDisk();
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    FileWriteCall previous_;
};
