#include "CChild.h"

#include <QCoreApplication>

#include <map>
#include <stdexcept>
#include <string>

namespace {

constexpr int kPatienceMs = 60'000;

auto& roles()
{
    static std::map<std::string, int (*)(int, char**)> registered;
    return registered;
}

} // namespace

bool registerRole(const char* name, int (*role)(int, char**))
{
    return roles().emplace(name, role).second;
}

int playRole(const char* name, int argc, char** argv)
{
    return roles().at(name)(argc, argv);
}

CChild::CChild(const QString& program, const QStringList& arguments)
{
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(program, arguments);
    if (!m_process.waitForStarted(kPatienceMs))
        throw std::runtime_error("cannot start " + program.toStdString());
    m_nId = m_process.processId();
}

CChild::~CChild()
{
    m_process.terminate(); // lets a server remove its socket
    if (!m_process.waitForFinished(2000))
        kill();
}

CChild CChild::playing(const QString& role, const QStringList& arguments)
{
    return CChild(QCoreApplication::applicationFilePath(), QStringList{"--role", role} + arguments);
}

bool CChild::isRunning()
{
    m_process.waitForFinished(1);
    return m_process.state() == QProcess::Running;
}

QString CChild::readLine()
{
    while (!m_process.canReadLine() && m_process.waitForReadyRead(kPatienceMs)) {
    }
    return QString::fromUtf8(m_process.readLine()).trimmed();
}

void CChild::writeLine(const QByteArray& line)
{
    m_process.write(line + '\n');
    m_process.waitForBytesWritten(kPatienceMs);
}

int CChild::finish()
{
    m_process.waitForFinished(kPatienceMs);
    const bool exited = m_process.state() == QProcess::NotRunning && m_process.exitStatus() == QProcess::NormalExit;
    return exited ? m_process.exitCode() : -1;
}

void CChild::kill()
{
    m_process.kill();
    m_process.waitForFinished(kPatienceMs);
}

QByteArray outputOf(const QString& program, const QStringList& arguments)
{
    CChild child(program, arguments);
    if (child.finish() != 0)
        throw std::runtime_error((program + ' ' + arguments.join(' ') + " failed").toStdString());
    return child.output();
}
