// The main function of every test program.
#include "Testumgebung.h"

int main(int argc, char** argv)
{
    return Testumgebung::Hauptprogramm(argc, argv);
}
