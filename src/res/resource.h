#pragma once
// Identifiers of the program's resources, shared by the .rc file and the code.
#define IDI_DUSKTENDER 1
