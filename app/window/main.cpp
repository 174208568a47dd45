/*
 * Prepares the heap before the application runs and returns its exit code.
 */
#include "app/window/Application.h"
#include "platform/system/HeapPolicy.h"

int main(int argc, char** argv)
{
    PrepareHeapForLargeModels();
    return RunApplication(argc, argv);
}
