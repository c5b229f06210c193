#include <iostream>

#include "base/process.h"
#include "cli/cli.h"

int main(int argc, char** argv) {
    hintloom::PrepareProcess();
    std::ios::sync_with_stdio(false);
    return hintloom::RunCliOnStandardStreams(std::vector<std::string>(argv + 1, argv + argc));
}
