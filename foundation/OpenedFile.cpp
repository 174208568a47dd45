/*
 * Defines the one shared version number that other code reads and sets.
 */
#include "foundation/OpenedFile.h"

int OpenedFileVersion = 0;
