#include "Sandbox.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <filesystem>
#include <iostream>

namespace fs = std::filesystem;

namespace {

constexpr char kRootVariable[] = "KSENV_SANDBOX";

fs::path pathOf(const QString& path)
{
    return QFile::encodeName(installed(path)).toStdString();
}

} // namespace

bool isInSandbox()
{
    return qEnvironmentVariableIsSet(kRootVariable);
}

int runInSandbox(const QStringList& arguments)
{
    const QTemporaryDir sandbox(QDir::temp().filePath("ksenv-XXXXXX"));
    if (!sandbox.isValid())
        throw std::runtime_error(sandbox.errorString().toStdString());
    const QDir base(QDir(sandbox.path()).canonicalPath());

    qputenv(kRootVariable, QFile::encodeName(base.filePath("交易 平台")));
    qputenv("HOME", QFile::encodeName(base.filePath("home")));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(base.path()));
    qputenv("TZ", "CST-8");
    for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "DISPLAY", "WAYLAND_DISPLAY"})
        qunsetenv(name);
    fs::copy(SAMPLE_INSTALLATION, pathOf({}), fs::copy_options::recursive);

    const QFileInfo self(QCoreApplication::applicationFilePath());
    QProcess copy;
    copy.setProcessChannelMode(QProcess::ForwardedChannels);
    copy.setWorkingDirectory(installed("bin"));
    copy.start(installProgram(self.filePath(), "bin/" + self.fileName()), arguments);
    const bool exited = copy.waitForFinished(-1) && copy.exitStatus() == QProcess::NormalExit;
    if (!exited)
        std::cerr << "sandboxed run: " << copy.errorString().toStdString() << std::endl;
    qunsetenv(kRootVariable);
    return exited ? copy.exitCode() : EXIT_FAILURE;
}

QString installed(const QString& relativePath)
{
    const QString root = qEnvironmentVariable(kRootVariable);
    return relativePath.isEmpty() ? root : QDir(root).filePath(relativePath);
}

void writeFile(const QString& path, const QByteArray& contents)
{
    fs::create_directories(pathOf(path).parent_path());
    QFile file(installed(path));
    if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

QByteArray readFile(const QString& path)
{
    QFile file(installed(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void removePath(const QString& path)
{
    fs::remove_all(pathOf(path));
}

QString installProgram(const QString& program, const QString& relativePath)
{
    const fs::path target = pathOf(relativePath);
    fs::create_directories(target.parent_path());
    std::error_code otherFileSystem;
    fs::create_hard_link(pathOf(program), target, otherFileSystem);
    if (otherFileSystem)
        fs::copy_file(pathOf(program), target);
    return installed(relativePath);
}
