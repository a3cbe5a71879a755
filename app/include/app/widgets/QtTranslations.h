#pragma once

// Qt's own texts (the file dialogs' labels, buttons, columns and places) in
// Russian, as every other text of the program, whatever the user's locale.
// Where the translations are not installed, Qt's English stays.
void InstallQtTranslations();
