/*
 * Implements the platform calls declared in the header, each split by Q_OS_WIN into a Win32 branch
 * and a branch built on Qt or POSIX. The functions are independent and share no state. The two
 * query functions report failure through an out-parameter error number instead of throwing. The
 * others fall back to a neutral value where the system offers nothing: an empty string, a fixed
 * colour, or Qt's beep.
 */
#include "app/plataforma.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPalette>
#include <QProcess>
#include <QStringEncoder>
#include <QSysInfo>

#ifdef Q_OS_WIN
#include <lmcons.h>
#include <windows.h>
#else
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <vector>
#endif

namespace lumo::plataforma {

QString NomeDoComputador() {
#ifdef Q_OS_WIN
    wchar_t nome[MAX_COMPUTERNAME_LENGTH + 1] = {};
    DWORD tamanho = MAX_COMPUTERNAME_LENGTH + 1;
    // GetComputerNameW rewrites tamanho with the number of characters copied, not counting the
    // terminator, so the QString takes exactly the name. A failing call falls through to Qt's host
    // name, which is also the only source off Windows.
    if (GetComputerNameW(nome, &tamanho)) return QString::fromWCharArray(nome, int(tamanho));
#endif
    return QSysInfo::machineHostName();
}

bool ConsultaNomeDoComputador(QString& nome, int& erro) {
    // Both outputs are cleared first, so a failure leaves an empty name with only the error number
    // set, and success leaves erro at zero.
    nome.clear();
    erro = 0;
#ifdef Q_OS_WIN
    wchar_t buffer[MAX_COMPUTERNAME_LENGTH + 1] = {};
    DWORD tamanho = MAX_COMPUTERNAME_LENGTH + 1;
    if (!GetComputerNameW(buffer, &tamanho)) {
        erro = int(GetLastError());
        return false;
    }
    nome = QString::fromWCharArray(buffer, int(tamanho));
#else
    char buffer[256] = {};
    // Passing one byte less than the buffer keeps its last zero byte untouched, so the name stays
    // terminated even if gethostname truncates without terminating.
    if (gethostname(buffer, sizeof buffer - 1) != 0) {
        erro = errno;
        return false;
    }
    nome = QString::fromLocal8Bit(buffer);
#endif
    return true;
}

bool ConsultaNomeDoUsuario(QString& nome, int& erro) {
    nome.clear();
    erro = 0;
#ifdef Q_OS_WIN
    wchar_t buffer[UNLEN + 1] = {};
    DWORD tamanho = UNLEN + 1;
    if (!GetUserNameW(buffer, &tamanho)) {
        erro = int(GetLastError());
        return false;
    }
    // Read up to the terminating zero instead of using tamanho, whose value after the call counts
    // the terminator as well.
    nome = QString::fromWCharArray(buffer);
#else
    long tamanho = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf returns -1 when the system sets no limit; a 16384-byte buffer is used then.
    std::vector<char> buffer(tamanho > 0 ? std::size_t(tamanho) : 16384);
    passwd registro{};
    passwd* achado = nullptr;
    const int r = getpwuid_r(geteuid(), &registro, buffer.data(), buffer.size(), &achado);
    // getpwuid_r returns zero with a null result when the effective user has no entry; that case
    // is reported as ENOENT so erro is never zero on failure.
    if (r != 0 || !achado) {
        erro = r != 0 ? r : ENOENT;
        return false;
    }
    nome = QString::fromLocal8Bit(achado->pw_name);
#endif
    return true;
}

bool IniciaLoteOculto(const QString& arquivoLote, const QString& diretorioTrabalho) {
    // startDetached runs the child independently, so it outlives processo and nothing waits for
    // it. All three standard streams go to the null device, so the hidden batch cannot wait on
    // input.
    QProcess processo;
#ifdef Q_OS_WIN
    processo.setProgram(QStringLiteral("cmd.exe"));
    processo.setArguments({QStringLiteral("/c"), QDir::toNativeSeparators(arquivoLote)});
    processo.setCreateProcessArgumentsModifier(
        [](QProcess::CreateProcessArguments* a) { a->flags |= CREATE_NO_WINDOW; });
#else
    processo.setProgram(QStringLiteral("/bin/sh"));
    processo.setArguments({arquivoLote});
#endif
    processo.setWorkingDirectory(diretorioTrabalho);
    processo.setStandardInputFile(QProcess::nullDevice());
    processo.setStandardOutputFile(QProcess::nullDevice());
    processo.setStandardErrorFile(QProcess::nullDevice());
    return processo.startDetached();
}

QString RaizDaUnidade(QChar letra, const QString& diretorioAplicacao, const QString& mapeamento) {
    const char16_t c = letra.unicode();
    const bool ehLetra = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
    if (!ehLetra) return {};
#ifdef Q_OS_WIN
    Q_UNUSED(diretorioAplicacao);
    Q_UNUSED(mapeamento);
    return QString(letra) + QStringLiteral(":\\");
#else
    // Drive letters ignore case, so v and V share one folder.
    QString caminho =
        mapeamento.isEmpty()
            ? QDir(diretorioAplicacao).filePath(QStringLiteral("Unidades/") + letra.toUpper())
            : QDir(diretorioAplicacao).filePath(mapeamento);
    // cleanPath drops doubled separators, "." and ".." segments and the trailing slash. The next
    // line puts the slash back, so every root ends in a separator. Example: letter v, empty
    // mapeamento and folder /opt/app give /opt/app/Unidades/V/.
    caminho = QDir::cleanPath(caminho);
    if (!caminho.endsWith(QLatin1Char('/'))) caminho += QLatin1Char('/');
    return QDir::toNativeSeparators(caminho);
#endif
}

bool DiretorioExiste(const QString& caminho) {
    // Rejecting the empty path here means the empty string RaizDaUnidade returns for a non-letter
    // never counts as an existing directory.
    if (caminho.isEmpty()) return false;
    return QFileInfo(caminho).isDir();
}

void Bipe(int frequenciaHz, int duracaoMs) {
#ifdef Q_OS_WIN
    if (Beep(DWORD(frequenciaHz), DWORD(duracaoMs))) return;
#else
    Q_UNUSED(frequenciaHz);
    Q_UNUSED(duracaoMs);
#endif
    // Reached when Beep fails on Windows and always elsewhere. The cast checks that a widget
    // application exists, so under a plain QCoreApplication nothing sounds.
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) QApplication::beep();
}

QColor CorAreaDeTrabalho() {
#ifdef Q_OS_WIN
    // GetSysColor returns a COLORREF; the Get?Value macros split it into its red, green and blue
    // bytes.
    const DWORD c = GetSysColor(COLOR_DESKTOP);
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
#else
    return QColor(58, 110, 165);  // the classic desktop blue
#endif
}

QColor CorSombra3D() {
#ifdef Q_OS_WIN
    const DWORD c = GetSysColor(COLOR_3DDKSHADOW);
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
#else
    return QColor(105, 105, 105);
#endif
}

// Reads the fixed file-info block of the running executable, and any failing step returns empty.
// The high and low words of the two 32-bit fields give the four numbers: MS 0x00020003 with LS
// 0x00040005 gives 2.3.4.5.
QString VersaoDoRecurso() {
#ifdef Q_OS_WIN
    wchar_t caminho[MAX_PATH] = {};
    if (!GetModuleFileNameW(nullptr, caminho, MAX_PATH)) return {};
    DWORD lixo = 0;
    const DWORD tamanho = GetFileVersionInfoSizeW(caminho, &lixo);
    if (tamanho == 0) return {};
    QByteArray dados(int(tamanho), '\0');
    if (!GetFileVersionInfoW(caminho, 0, tamanho, dados.data())) return {};
    VS_FIXEDFILEINFO* info = nullptr;
    UINT len = 0;
    if (!VerQueryValueW(dados.data(), L"\\", reinterpret_cast<void**>(&info), &len) || !info)
        return {};
    return QStringLiteral("%1.%2.%3.%4")
        .arg(HIWORD(info->dwFileVersionMS))
        .arg(LOWORD(info->dwFileVersionMS))
        .arg(HIWORD(info->dwFileVersionLS))
        .arg(LOWORD(info->dwFileVersionLS));
#else
    return {};
#endif
}

QByteArray CodificaTextoDoSistema(const QString& texto) {
#ifdef Q_OS_WIN
    // A new encoder is built on each call, so no conversion state carries over from one text to
    // the next.
    QStringEncoder codificador(QStringConverter::System);
#else
    QStringEncoder codificador(QStringConverter::Utf8);
#endif
    return codificador.encode(texto);
}

QString LinhaNova() {
#ifdef Q_OS_WIN
    return QStringLiteral("\r\n");
#else
    return QStringLiteral("\n");
#endif
}

}  // namespace lumo::plataforma
