#include <cstdio>

int main()
{
    std::fprintf(stderr, "zelvaran: the client is not built yet\n");
    return 1;
}
