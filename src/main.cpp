#include <cstdio>

int main()
{
    std::puts("Tank Raid " TANKRAID_VERSION);
    return 0;
}
