#pragma once

// Registers the results submission wizard under the name the main window's results command opens.
void RegisterQVFResultsLauncher();
