#pragma once

// Makes MessageBoxA draw its box with Qt widgets.
void InstallQtMessageBox();
