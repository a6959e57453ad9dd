#pragma once

class QLabel;
class QLineEdit;

namespace platform {

class DriveList;
class FileList;
class FilterList;
class FolderList;

// Chains the four file-system lists of a window as their settings do: the
// drive list moves the folder list, the folder list shows its folder in the
// label and passes it to the file list, the filter list gives the file list
// its mask, and the file list writes the chosen name into the edit.
void chainLists(DriveList* drives, FolderList* folders, QLabel* folderLabel, FilterList* filters, FileList* files,
                QLineEdit* nameEdit);

} // namespace platform
