/*
 * Builds the identity stored with a SQLite record lock: host, pid and a start stamp that changes
 * when a pid is reused. Each platform has its own InicioDoProcesso, and each returns an empty text
 * for a pid with no live process. ProcessoAtual fills in that identity for this process.
 */
#include "data/db/plataforma.h"

#include <QCoreApplication>
#include <QFile>
#include <QSysInfo>

#if defined(Q_OS_WIN)
#include <windows.h>
#elif !defined(Q_OS_LINUX)
#include <signal.h>
#endif

namespace lumo::db {

#if defined(Q_OS_LINUX)

QString InicioDoProcesso(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return {};
    const QByteArray linha = stat.readAll();
    // The command name may hold blanks and parentheses: fields are counted after the last ')'.
    const qsizetype fim = linha.lastIndexOf(')');
    if (fim < 0) return {};
    // Skipping the ") " makes campos[0] the state letter and campos[19] the twenty-second field of
    // the line.
    const QList<QByteArray> campos = linha.mid(fim + 2).split(' ');
    if (campos.size() < 20) return {};
    const QByteArray estado = campos[0];
    if (estado == "Z" || estado == "X") return {};
    // The boot id is read once per process and prefixed, so equal tick counts from different boots
    // do not match.
    static const QByteArray boot = [] {
        QFile f(QStringLiteral("/proc/sys/kernel/random/boot_id"));
        return f.open(QIODevice::ReadOnly) ? f.readAll().trimmed() : QByteArray();
    }();
    return QString::fromLatin1(boot + '/' + campos[19]);  // start time in clock ticks since boot
}

#elif defined(Q_OS_WIN)

QString InicioDoProcesso(qint64 pid) {
    HANDLE h = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
    if (!h) return {};
    FILETIME criado, fim, kernel, usuario;
    DWORD codigo = 0;
    QString inicio;
    if (GetProcessTimes(h, &criado, &fim, &kernel, &usuario) && GetExitCodeProcess(h, &codigo) &&
        codigo == STILL_ACTIVE)
        inicio = QString::number((quint64(criado.dwHighDateTime) << 32) | criado.dwLowDateTime);
    CloseHandle(h);
    return inicio;
}

#else

QString InicioDoProcesso(qint64 pid) {
    // With no start time available, "?" marks any live pid, so a reused pid cannot be told apart
    // here.
    return kill(static_cast<pid_t>(pid), 0) == 0 ? QStringLiteral("?") : QString();
}

#endif

IdentidadeProcesso ProcessoAtual() {
    IdentidadeProcesso eu;
    eu.host = QSysInfo::machineHostName();
    eu.pid = QCoreApplication::applicationPid();
    eu.inicio = InicioDoProcesso(eu.pid);
    return eu;
}

}  // namespace lumo::db
