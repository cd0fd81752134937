// linequote: prints one random quotation from "tags.dat" in white at the cursor.
#pragma once

// The program body; ends the program with its exit code.
[[noreturn]] void LinequoteMain();
