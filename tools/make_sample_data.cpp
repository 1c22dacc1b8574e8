// Writes the small data tree the program runs on during development:
// make_sample_data <folder>
#include "tools/sampledata/SampleData.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: make_sample_data <folder>\n");
        return 2;
    }
    std::string error;
    if (!sampledata::WriteSampleData(argv[1], error))
    {
        std::fprintf(stderr, "make_sample_data: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
