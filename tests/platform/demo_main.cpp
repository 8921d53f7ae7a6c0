// The platform demo as a program: `platform_demo pack DIR` writes the demo's files into DIR;
// any other command line runs the demo with the zelvaran options.
#include <cstdio>
#include <cstring>

#include "DemoView.h"
#include "platform/Afx.h"

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "pack") == 0) {
        return demo::WritePack(argv[2]) ? 0 : 1;
    }
    demo::DemoApp app;
    return AfxWinMain(argc, argv);
}
