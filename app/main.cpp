/*
 * Passes the arguments to modVantrel::Main, whose result becomes the exit code.
 */
#include "app/ui/modVantrelMain.h"

int main(int argc, char** argv)
{
    return modVantrel::Main(argc, argv);
}
