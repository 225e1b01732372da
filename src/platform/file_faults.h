#pragma once
// Why a file or folder could not be made, written or read, as far as the file
// system shows it, in the words of the program's messages. Qt's own texts
// for these failures are English.
#include <QString>

namespace platform {

// Why `path` cannot be written: "同名的文件夹已存在", "文件夹不存在",
// "没有写入权限", "磁盘只读", "磁盘空间不足", else "写入出错".
QString WriteCause(const QString& path);

// Why `path` cannot be read: "文件不存在", "是一个文件夹", "没有读取权限",
// else "读取出错".
QString ReadCause(const QString& path);

// Why the folder `folder` cannot be made: "<a step of it> 是一个文件",
// "没有写入权限", "磁盘只读", else "无法创建".
QString FolderCause(const QString& folder);

}  // namespace platform
