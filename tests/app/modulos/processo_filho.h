#pragma once

// The test binary started again as a second workstation: it opens the parent's database and
// does one thing the parent needs another session for.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QString>
#include <QStringList>

#include "data/db/configuracao.h"

namespace lumo::teste {

class Filho {
public:
    // `modo`: "--segura" (edits a Duplic row, posts it on the line "GRAVA", waits for the end
    // of its input) or "--grava-log" (writes the access-log row of a badge, prints its number,
    // waits for the end of its input).
    Filho(const QString& modo, db::Motor motor, const QString& raiz, const QString& banco,
          const QString& argumento, const QString& extra = {}) {
        processo_.setProgram(QCoreApplication::applicationFilePath());
        QStringList args{modo, motor == db::Motor::SQLite ? "sqlite" : "postgresql", raiz,
                         banco.isEmpty() ? QStringLiteral("-") : banco, argumento};
        if (!extra.isEmpty()) args.append(extra);
        processo_.setArguments(args);
        processo_.start();
    }
    ~Filho() {
        if (processo_.state() == QProcess::NotRunning) return;
        processo_.closeWriteChannel();
        if (!processo_.waitForFinished(5000)) processo_.kill();
        processo_.waitForFinished(5000);
    }
    Filho(const Filho&) = delete;
    Filho& operator=(const Filho&) = delete;

    // The child's next line (empty after 30 s or when it ended).
    QString Linha() {
        QElapsedTimer relogio;
        relogio.start();
        while (!processo_.canReadLine() && relogio.elapsed() < 30000 &&
               processo_.state() != QProcess::NotRunning)
            processo_.waitForReadyRead(200);
        return QString::fromUtf8(processo_.readLine()).trimmed();
    }
    void Envia(const char* linha) {
        processo_.write(linha);
        processo_.write("\n");
        processo_.waitForBytesWritten(5000);
    }

private:
    QProcess processo_;
};

}  // namespace lumo::teste
