/*
 * Wires a window's list controls by handing each one a pointer to the control it drives; the
 * folder and filter lists both feed the same file list.
 */
#include "platform/files/ChainedLists.h"

#include "platform/files/DriveList.h"
#include "platform/files/FileList.h"
#include "platform/files/FilterList.h"
#include "platform/files/FolderList.h"

namespace platform {

void chainLists(DriveList* drives, FolderList* folders, QLabel* folderLabel, FilterList* filters, FileList* files,
                QLineEdit* nameEdit)
{
    drives->setFolderList(folders);
    folders->setLabel(folderLabel);
    folders->setFileList(files);
    filters->setFileList(files);
    files->setEdit(nameEdit);
}

} // namespace platform
