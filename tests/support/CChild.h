#pragma once

#include <QProcess>
#include <QStringList>

/// Defines the `main` of a second process that a test needs; see CChild::playing.
#define ROLE(name)                                                                                                     \
    int role_##name([[maybe_unused]] int argc, [[maybe_unused]] char** argv);                                          \
    const bool isRegistered_##name = registerRole(#name, role_##name);                                                 \
    int role_##name([[maybe_unused]] int argc, [[maybe_unused]] char** argv)

bool registerRole(const char* name, int (*role)(int, char**));
int playRole(const char* name, int argc, char** argv);

/// A process that a test starts. It is killed with this object; its errors show in the test's output.
class CChild
{
public:
    explicit CChild(const QString& program, const QStringList& arguments = {});
    ~CChild();

    /// This test program in one of its roles. The role finds the arguments from argv[3] on.
    static CChild playing(const QString& role, const QStringList& arguments = {});

    qint64 id() const { return m_nId; }
    bool isRunning();

    /// The next line of its output; empty if none comes.
    QString readLine();
    void writeLine(const QByteArray& line);

    /// Waits for its end and returns its exit code; -1 if a signal ended it or it does not end.
    int finish();
    QByteArray output() { return m_process.readAll(); }

    /// Sends SIGKILL and waits.
    void kill();

private:
    QProcess m_process;
    qint64 m_nId = 0;
};

/// Runs a program to its end and returns its output. Throws when it fails.
QByteArray outputOf(const QString& program, const QStringList& arguments);
