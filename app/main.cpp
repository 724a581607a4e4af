// keshcalc: the string calculator's window program. It takes no arguments.
#include "program.h"

int main(int argc, char** argv) { return kc::RunProgram(argc, argv); }
