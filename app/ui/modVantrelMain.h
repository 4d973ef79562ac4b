#pragma once

namespace modVantrel {
// Entry of the program: builds the application and runs it.
int Main(int argc, char** argv);
}
