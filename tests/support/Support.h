#pragma once

#include "Sandbox.h"

#include <gmock/gmock.h>

#include <sys/resource.h>

#include <functional>
#include <ostream>

// What nearly every test needs.

using testing::AllOf;
using testing::Each;
using testing::ElementsAre;
using testing::EndsWith;
using testing::FieldsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::Pair;
using testing::SizeIs;
using testing::StartsWith;
using testing::ThrowsMessage;

void PrintTo(const QString& text, std::ostream* stream);
void PrintTo(const QByteArray& bytes, std::ostream* stream);

/// Waits, processing events, until the condition holds. False only after a wait so long that it never will.
[[nodiscard]] bool eventually(const std::function<bool()>& condition);

QByteArray gbk(const QString& text);

/// The names in a directory of the installation, hidden ones included.
QStringList entriesOf(const QString& directory);

/// Puts the idling test program at that place of the installation and returns its absolute path.
QString installCompanion(const QString& relativePath);

/// The ids of this process's children, zombies included.
QStringList childProcesses();

/// While it lives, no file of this process can grow past `bytes`, as on a disk that has filled up.
class CFullDisk
{
public:
    explicit CFullDisk(rlim_t bytes);
    ~CFullDisk();

private:
    rlimit m_before{};
};

/// Where the password key is, unless XDG_DATA_HOME is set.
QString passwordKeyFile();

/// Makes it impossible to read or create the password key.
void blockPasswordKey();
