#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The library finds its files from the path of the running program. So that tests can run side by side, each one
// runs as a copy of its program inside a temporary copy of the sample installation, with a home of its own.
// The installation's name holds a space and Chinese characters.

/// Whether this process is such a copy, or was started by one.
bool isInSandbox();

/// Runs this program in a new sandbox, removes the sandbox and returns the program's exit code.
int runInSandbox(const QStringList& arguments);

/// The absolute path of something in the sandbox's installation.
QString installed(const QString& relativePath = {});

/// These take paths relative to the installation, or absolute ones. Writing creates the directories.
void writeFile(const QString& path, const QByteArray& contents);
QByteArray readFile(const QString& path);
void removePath(const QString& path);

/// Puts a program into the installation and returns its absolute path there.
QString installProgram(const QString& program, const QString& relativePath);
