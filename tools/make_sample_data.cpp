// Writes the small data tree the program runs on during development:
// make_sample_data <folder>
#include <cstdio>
#include <filesystem>
#include <fstream>

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: make_sample_data <folder>\n");
        return 2;
    }
    std::filesystem::path root = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(root, ec);
    if (ec)
    {
        std::fprintf(stderr, "make_sample_data: cannot create %s: %s\n", argv[1], ec.message().c_str());
        return 1;
    }
    std::ofstream ini(root / "game.ini", std::ios::binary | std::ios::trunc);
    ini << "\xEF\xBB\xBF[main]\r\n"
           "name=Village\r\n"
           "xs=1024\r\n"
           "ys=768\r\n"
           "x=-1\r\n"
           "y=-1\r\n"
           "FullScreen=0\r\n";
    if (!ini.flush())
    {
        std::fprintf(stderr, "make_sample_data: cannot write %s\n", (root / "game.ini").c_str());
        return 1;
    }
    return 0;
}
