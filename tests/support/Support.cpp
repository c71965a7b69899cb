/*
 * Lets tests wait for asynchronous results, inspect the sandbox and child processes, and provoke
 * file errors. Relative paths resolve inside the sandbox's installation. The size limit and the
 * changed environment affect the whole process and children started meanwhile.
 */
#include "Support.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QTextCodec>

#include <csignal>
#include <thread>

using namespace std::chrono_literals;

void PrintTo(const QString& text, std::ostream* stream)
{
    *stream << '"' << text.toStdString() << '"';
}

void PrintTo(const QByteArray& bytes, std::ostream* stream)
{
    *stream << testing::PrintToString(bytes.toStdString());
}

bool eventually(const std::function<bool()>& condition)
{
    // Sleeping is the loop's step, so a condition that already holds returns without delay.
    for (const QDeadlineTimer patience(30s); !patience.hasExpired(); std::this_thread::sleep_for(2ms)) {
        QCoreApplication::processEvents();
        if (condition())
            return true;
    }
    return false;
}

QByteArray gbk(const QString& text)
{
    return QTextCodec::codecForName("GBK")->fromUnicode(text);
}

QStringList entriesOf(const QString& directory)
{
    return QDir(installed(directory)).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

QString installCompanion(const QString& relativePath)
{
    return installProgram(COMPANION_PROGRAM, relativePath);
}

QStringList childProcesses()
{
    QStringList children;
    for (const QString& id : QDir("/proc").entryList({"[0-9]*"})) {
        const QByteArray status = readFile("/proc/" + id + "/status");
        // The line breaks make the match exact: parent 12 does not match a PPid of 123.
        if (status.contains("\nPPid:\t" + QByteArray::number(QCoreApplication::applicationPid()) + '\n'))
            children << id;
    }
    return children;
}

CFullDisk::CFullDisk(rlim_t bytes)
{
    // Otherwise the signal would kill the process; ignored, the write fails with EFBIG.
    std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &m_before);
    // Keeping the hard limit lets the destructor raise the soft one again without privileges.
    const rlimit full{bytes, m_before.rlim_max};
    setrlimit(RLIMIT_FSIZE, &full);
}

CFullDisk::~CFullDisk()
{
    setrlimit(RLIMIT_FSIZE, &m_before);
}

QString passwordKeyFile()
{
    return QDir::home().filePath(".local/share/ksenv/password.key");
}

void blockPasswordKey()
{
    // A regular file cannot contain entries, so paths below it fail even for root.
    writeFile("not-a-directory", "");
    qputenv("XDG_DATA_HOME", QFile::encodeName(installed("not-a-directory")));
}
