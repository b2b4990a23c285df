/*
 * Keeps records in memory in the manner of a client data set: field definitions (defs_), owned
 * records (dados_), a view of pointers to the records that pass the filter in the current order
 * (visao_), a cursor (atual_) and an edit buffer (buffer_). Fields are defined first and then
 * CreateDataSet opens an empty set. Edit, Insert or Append fill buffer_ through TField::SetValue,
 * and Post moves it into the records. Moving the cursor posts a pending edit first. Locate and
 * Lookup use hash indexes over the view, built on demand and dropped when rows may have moved.
 * Observers registered with Observa hear of changes through Avisa unless controls are disabled.
 */
#include "data/cds/client_data_set.h"

#include <algorithm>

namespace lumo {

namespace {

QString Sem(const char* texto) {
    return QString::fromUtf8(texto);
}

// Native date-times and dates pass through. Other values are read as trimmed text, trying the
// formats in turn, and the first valid parse wins. When none fits, the result is an invalid
// QDateTime, which callers turn into an error or an invalid date.
QDateTime LeDataHora(const QVariant& v) {
    if (v.metaType().id() == QMetaType::QDateTime) return v.toDateTime();
    if (v.metaType().id() == QMetaType::QDate) return v.toDate().startOfDay();
    const QString s = v.toString().trimmed();
    for (const char* formato :
         {"yyyy-MM-dd HH:mm:ss.zzz", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd", "yyyy-MM-ddTHH:mm:ss",
          "dd.MM.yyyy", "dd/MM/yyyy", "dd/MM/yyyy HH:mm:ss"}) {
        const QDateTime d = QDateTime::fromString(s, QLatin1String(formato));
        if (d.isValid()) return d;
    }
    return {};
}

int Compara(const QVariant& a, const QVariant& b, TFieldType tipo) {
    // Nulls compare equal to each other and sort before any value.
    if (a.isNull() || b.isNull()) return a.isNull() == b.isNull() ? 0 : (a.isNull() ? -1 : 1);
    switch (tipo) {
        case TFieldType::ftString:
            // Case-sensitive, and the result may be any negative or positive number; callers only
            // use its sign or test for zero.
            return a.toString().compare(b.toString());
        case TFieldType::ftInteger:
        case TFieldType::ftBoolean: {
            const qint64 x = a.toLongLong(), y = b.toLongLong();
            return x < y ? -1 : (x > y ? 1 : 0);
        }
        case TFieldType::ftFloat: {
            const double x = a.toDouble(), y = b.toDouble();
            return x < y ? -1 : (x > y ? 1 : 0);
        }
        case TFieldType::ftDate:
        case TFieldType::ftDateTime: {
            const QDateTime x = LeDataHora(a), y = LeDataHora(b);
            return x < y ? -1 : (x > y ? 1 : 0);
        }
    }
    // Reached only for a type not listed in the switch, which then compares equal.
    return 0;
}

}  // namespace

// --- TField ---

const QString& TField::FieldName() const {
    return ds_->defs_.at(indice_).Name;
}
TFieldType TField::DataType() const {
    return ds_->defs_.at(indice_).DataType;
}
TFieldKind TField::FieldKind() const {
    return ds_->defs_.at(indice_).FieldKind;
}
int TField::Size() const {
    return ds_->defs_.at(indice_).Size;
}
const QString& TField::DisplayLabel() const {
    const TFieldDef& d = ds_->defs_.at(indice_);
    // Falls back to the field name when no label was given; both are references into the
    // definition itself.
    return d.DisplayLabel.isEmpty() ? d.Name : d.DisplayLabel;
}
QVariant TField::Value() const {
    return ds_->ValorCampo(indice_);
}
QString TField::AsString() const {
    const QVariant v = Value();
    if (v.isNull()) return {};
    switch (DataType()) {
        case TFieldType::ftDate:
            return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
        case TFieldType::ftDateTime:
            return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        case TFieldType::ftFloat:
            // Up to 15 significant digits, so 0.1 prints as "0.1" and not as a long binary
            // expansion.
            return QString::number(v.toDouble(), 'g', 15);
        case TFieldType::ftBoolean:
            return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        default:
            return v.toString();
    }
}
int TField::AsInteger() const {
    const QVariant v = Value();
    // Float values are rounded rather than truncated, e.g. 2.5 gives 3 through qRound.
    if (DataType() == TFieldType::ftFloat) return qRound(v.toDouble());
    return v.toInt();
}
double TField::AsFloat() const {
    return Value().toDouble();
}
QDate TField::AsDate() const {
    const QVariant v = Value();
    if (v.metaType().id() == QMetaType::QDate) return v.toDate();
    return LeDataHora(v).date();
}
QDateTime TField::AsDateTime() const {
    return LeDataHora(Value());
}
bool TField::AsBoolean() const {
    return Value().toBool();
}
void TField::SetValue(const QVariant& valor) {
    ds_->DefineValor(indice_, valor);
}

// --- TClientDataSet: structure ---

TClientDataSet::~TClientDataSet() = default;

void TClientDataSet::AddFieldDef(const QString& nome, TFieldType tipo, int tamanho) {
    TFieldDef d;
    d.Name = nome;
    d.DataType = tipo;
    // A size is kept only for strings, where Converte truncates to it; other types always get 0.
    d.Size = tipo == TFieldType::ftString ? tamanho : 0;
    defs_.append(d);
}

void TClientDataSet::AddLookupField(const TFieldDef& def) {
    TFieldDef d = def;
    d.FieldKind = TFieldKind::fkLookup;
    defs_.append(d);
}

void TClientDataSet::CreateDataSet() {
    if (defs_.isEmpty())
        throw ErroDataSet(Sem("Conjunto de dados sem campos: defina os campos antes de criá-lo"));
    // Names are compared upper-cased, so "Nome" and "NOME" count as a repeat. An empty definition
    // list or a bad name throws before any state is touched.
    QHash<QString, int> nomes;
    for (int i = 0; i < defs_.size(); ++i) {
        const QString chave = defs_[i].Name.toUpper();
        if (defs_[i].Name.isEmpty() || nomes.contains(chave))
            throw ErroDataSet(Sem("Nome de campo vazio ou repetido: \"%1\"").arg(defs_[i].Name));
        nomes.insert(chave, i);
    }
    estado_ = TDataSetState::dsInactive;
    campos_.clear();
    for (int i = 0; i < defs_.size(); ++i)
        campos_.emplace_back(new TField(this, i));
    porNome_ = nomes;
    porNomeExato_.clear();
    for (int i = 0; i < defs_.size(); ++i)
        porNomeExato_.insert(defs_[i].Name, i);
    dados_.clear();
    visao_.clear();
    buffer_.clear();
    InvalidaIndices();
    ordemIndices_.clear();
    // An order set before the fields existed is resolved here. If it names an unknown field, the
    // order is dropped instead of failing the creation.
    if (!ordem_.isEmpty()) {
        try {
            ordemIndices_ = IndicesDe(ordem_);
        } catch (const ErroDataSet&) {
            ordem_.clear();
        }
    }
    criado_ = true;
    estado_ = TDataSetState::dsBrowse;
    atual_ = 0;
    // The new set is active and empty, with the cursor at 0 and both bof and eof set.
    eof_ = bof_ = true;
    Avisa(Mudanca::Estrutura);
    if (AfterOpen) AfterOpen(*this);
}

void TClientDataSet::Open() {
    if (Active()) return;
    // Close empties dados_, so Open after Close gives an empty set.
    if (!criado_) throw ErroDataSet(Sem("Conjunto de dados não criado: falta CreateDataSet"));
    estado_ = TDataSetState::dsBrowse;
    Reconstroi();
    First();
    if (AfterOpen) AfterOpen(*this);
}

void TClientDataSet::Close() {
    if (!Active()) return;
    buffer_.clear();
    estado_ = TDataSetState::dsInactive;
    dados_.clear();
    visao_.clear();
    InvalidaIndices();
    atual_ = 0;
    eof_ = bof_ = true;
    Avisa(Mudanca::Estrutura);
    if (AfterClose) AfterClose(*this);
}

// Unlike Close, the set stays active. A pending edit is discarded without Post or AfterCancel.
void TClientDataSet::EmptyDataSet() {
    ExigeAtivo();
    buffer_.clear();
    estado_ = TDataSetState::dsBrowse;
    dados_.clear();
    visao_.clear();
    InvalidaIndices();
    atual_ = 0;
    eof_ = bof_ = true;
    Avisa(Mudanca::Estrutura);
}

TField* TClientDataSet::FindField(const QString& nome) {
    // Code names fields as they were defined; only other spellings pay for the upper-casing.
    if (const auto exato = porNomeExato_.constFind(nome);
        exato != porNomeExato_.constEnd() && !campos_.empty())
        return campos_[*exato].get();
    // porNome_ is keyed by upper-cased names, so any spelling matches. Before CreateDataSet,
    // campos_ is empty and the result is null.
    const auto it = porNome_.constFind(nome.toUpper());
    return it == porNome_.constEnd() || campos_.empty() ? nullptr : campos_[*it].get();
}

TField& TClientDataSet::FieldByName(const QString& nome) {
    TField* f = FindField(nome);
    if (!f) throw ErroDataSet(Sem("Campo \"%1\" não encontrado").arg(nome));
    return *f;
}

// Takes a ';'-separated list with parts trimmed, case-insensitive and empty parts skipped, e.g.
// "codigo; NOME" gives both indexes in that order; an unknown name throws.
QVector<int> TClientDataSet::IndicesDe(const QString& campos) const {
    QVector<int> r;
    for (const QString& parte : campos.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const auto it = porNome_.constFind(parte.trimmed().toUpper());
        if (it == porNome_.constEnd())
            throw ErroDataSet(Sem("Campo \"%1\" não encontrado").arg(parte.trimmed()));
        r.append(*it);
    }
    return r;
}

// --- values ---

const QVector<QVariant>* TClientDataSet::RegistroAtual() const {
    // Inside OnFilterRecord, field reads see the record being tested. In Edit or Insert they see
    // the buffer. When inactive or empty there is no record, so Value() is an invalid QVariant.
    if (filtrando_) return &filtrando_->valores;
    if (estado_ == TDataSetState::dsEdit || estado_ == TDataSetState::dsInsert) return &buffer_;
    if (estado_ == TDataSetState::dsInactive || visao_.empty()) return nullptr;
    return &visao_[static_cast<size_t>(atual_)]->valores;
}

QVariant TClientDataSet::ValorCampo(int indice) const {
    const QVector<QVariant>* r = RegistroAtual();
    if (!r) return {};
    const TFieldDef& def = defs_.at(indice);
    // Lookup fields are never stored; each read computes the value again.
    if (def.FieldKind == TFieldKind::fkLookup) return LookupDe(def, *r);
    return r->value(indice);
}

QVariant TClientDataSet::LookupDe(const TFieldDef& def, const QVector<QVariant>& valores) const {
    // Returns null while the other data set is missing or closed. The key takes this record's
    // KeyFields values in order and matches them against LookupKeyFields.
    if (!def.LookupDataSet || !def.LookupDataSet->Active()) return {};
    QVariantList chave;
    for (int i : IndicesDe(def.KeyFields))
        chave.append(valores.value(i));
    return def.LookupDataSet->Lookup(def.LookupKeyFields, chave, def.LookupResultField);
}

QVariant TClientDataSet::ValorEm(int linha, int campo) const {
    if (linha < 0 || linha >= RecordCount() || campo < 0 || campo >= defs_.size()) return {};
    // Only the cursor row in dsEdit reads the buffer. A record being inserted is not in the view,
    // so no row shows it yet.
    const bool atual = linha == atual_ && (estado_ == TDataSetState::dsEdit);
    const QVector<QVariant>& r = atual ? buffer_ : visao_[static_cast<size_t>(linha)]->valores;
    const TFieldDef& def = defs_.at(campo);
    if (def.FieldKind == TFieldKind::fkLookup) return LookupDe(def, r);
    return r.value(campo);
}

QVariant TClientDataSet::Converte(const TFieldDef& def, const QVariant& valor) const {
    // Null stays null, and blank text for a non-string field also becomes null. Strings are cut to
    // Size, e.g. Size 3 turns "ABCD" into "ABC". Each typed branch throws ErroDataSet when the
    // value cannot be read.
    if (valor.isNull()) return {};
    auto invalido = [&] {
        return ErroDataSet(
            Sem("Valor \"%1\" inválido para o campo \"%2\"").arg(valor.toString(), def.Name));
    };
    const bool texto = valor.metaType().id() == QMetaType::QString;
    if (texto && def.DataType != TFieldType::ftString && valor.toString().trimmed().isEmpty())
        return {};
    switch (def.DataType) {
        case TFieldType::ftString: {
            QString s = valor.metaType().id() == QMetaType::Double
                            ? QString::number(valor.toDouble(), 'g', 15)
                            : valor.toString();
            if (def.Size > 0 && s.size() > def.Size) s.truncate(def.Size);
            return s;
        }
        case TFieldType::ftInteger: {
            bool ok = true;
            int n = 0;
            if (texto)
                n = valor.toString().trimmed().toInt(&ok);
            else if (valor.metaType().id() == QMetaType::Double)
                n = qRound(valor.toDouble());
            else
                n = valor.toInt(&ok);
            if (!ok) throw invalido();
            return n;
        }
        case TFieldType::ftFloat: {
            bool ok = true;
            // Text accepts a comma as the decimal mark, so "1,5" becomes 1.5.
            double d = texto ? valor.toString()
                                   .trimmed()
                                   .replace(QLatin1Char(','), QLatin1Char('.'))
                                   .toDouble(&ok)
                             : valor.toDouble(&ok);
            if (!ok) throw invalido();
            return d;
        }
        case TFieldType::ftDate: {
            // A date stays a date: going through a date-time costs a time-zone lookup.
            if (valor.metaType().id() == QMetaType::QDate) {
                if (!valor.toDate().isValid()) throw invalido();
                return valor.toDate();
            }
            const QDateTime d = LeDataHora(valor);
            if (!d.isValid()) throw invalido();
            return d.date();
        }
        case TFieldType::ftDateTime: {
            const QDateTime d = LeDataHora(valor);
            if (!d.isValid()) throw invalido();
            return d;
        }
        case TFieldType::ftBoolean:
            if (texto) {
                const QString s = valor.toString().trimmed().toUpper();
                // Text is true only for S, T, TRUE or 1 in any case; all other text, "N" included,
                // is false.
                return s == QLatin1String("S") || s == QLatin1String("T") ||
                       s == QLatin1String("TRUE") || s == QLatin1String("1");
            }
            return valor.toBool();
    }
    // Only a type outside the switch gets here, and the value is returned unchanged.
    return valor;
}

void TClientDataSet::DefineValor(int indice, const QVariant& valor) {
    const TFieldDef& def = defs_.at(indice);
    // Lookup fields are rejected first. Otherwise writes need Edit or Insert, and the value is
    // converted before it is stored, so buffer_ always holds the field's own type.
    if (def.FieldKind == TFieldKind::fkLookup)
        throw ErroDataSet(
            Sem("O campo \"%1\" é de consulta e não pode ser alterado").arg(def.Name));
    if (estado_ != TDataSetState::dsEdit && estado_ != TDataSetState::dsInsert)
        throw ErroDataSet(
            Sem("Conjunto de dados fora de edição ou inclusão: o campo \"%1\" não pode ser "
                "alterado")
                .arg(def.Name));
    buffer_[indice] = Converte(def, valor);
}

// --- cursor ---

void TClientDataSet::ExigeAtivo() const {
    if (!Active()) throw ErroDataSet(Sem("Conjunto de dados fechado"));
}

void TClientDataSet::ExigeNavegacao() {
    ExigeAtivo();
    // Posting here means that moving the cursor during an edit runs BeforePost and AfterPost and
    // can raise Post's errors.
    if (estado_ == TDataSetState::dsEdit || estado_ == TDataSetState::dsInsert) Post();
}

int TClientDataSet::RecNo() const {
    // A record being inserted has no number until it is posted.
    if (estado_ == TDataSetState::dsInsert) return 0;
    return visao_.empty() ? 0 : static_cast<int>(atual_) + 1;
}

void TClientDataSet::SetRecNo(int n) {
    ExigeNavegacao();
    if (visao_.empty()) return;
    // Clamped into the view, e.g. 0 or -5 go to the first row and 99 in a three-row view goes to
    // the third.
    Posiciona(std::clamp<qsizetype>(n - 1, 0, static_cast<qsizetype>(visao_.size()) - 1));
}

void TClientDataSet::Posiciona(qsizetype pos) {
    atual_ = pos;
    eof_ = bof_ = false;
    Rolou();
}

void TClientDataSet::Rolou() {
    if (AfterScroll) AfterScroll(*this);
    Avisa(Mudanca::Cursor, static_cast<int>(atual_));
}

// Scroll callbacks and observers run even on an empty view; eof is set only then.
void TClientDataSet::First() {
    ExigeNavegacao();
    atual_ = 0;
    bof_ = true;
    eof_ = visao_.empty();
    Rolou();
}

void TClientDataSet::Next() {
    ExigeNavegacao();
    // At the last row, Next only sets eof without scrolling, so a loop that tests eof ends after
    // visiting the last row.
    if (atual_ + 1 < static_cast<qsizetype>(visao_.size())) {
        ++atual_;
        bof_ = false;
        Rolou();
    } else {
        eof_ = true;
    }
}

void TClientDataSet::Prior() {
    ExigeNavegacao();
    if (atual_ > 0) {
        --atual_;
        eof_ = false;
        Rolou();
    } else {
        bof_ = true;
    }
}

void TClientDataSet::Last() {
    ExigeNavegacao();
    atual_ = visao_.empty() ? 0 : static_cast<qsizetype>(visao_.size()) - 1;
    eof_ = true;
    bof_ = visao_.empty();
    Rolou();
}

// --- changes ---

void TClientDataSet::NovoRegistro(bool noFim) {
    ExigeNavegacao();
    if (BeforeInsert) BeforeInsert(*this);
    buffer_ = QVector<QVariant>(defs_.size());
    // On an empty view, Insert behaves like Append, since there is no row to insert before.
    insercaoNoFim_ = noFim || visao_.empty();
    estado_ = TDataSetState::dsInsert;
    if (OnNewRecord) OnNewRecord(*this);
    if (AfterInsert) AfterInsert(*this);
}

void TClientDataSet::Append() {
    NovoRegistro(true);
}

void TClientDataSet::Insert() {
    NovoRegistro(false);
}

void TClientDataSet::Edit() {
    ExigeAtivo();
    if (estado_ == TDataSetState::dsEdit || estado_ == TDataSetState::dsInsert) return;
    // Editing an empty set starts an insert instead.
    if (visao_.empty()) {
        Insert();
        return;
    }
    if (BeforeEdit) BeforeEdit(*this);
    // The buffer is a copy, so Cancel only has to drop it.
    buffer_ = visao_[static_cast<size_t>(atual_)]->valores;
    estado_ = TDataSetState::dsEdit;
    if (AfterEdit) AfterEdit(*this);
}

void TClientDataSet::Post() {
    ExigeAtivo();
    if (estado_ != TDataSetState::dsEdit && estado_ != TDataSetState::dsInsert) return;
    if (BeforePost) BeforePost(*this);
    // The new record goes into dados_ either at the end or before the cursor's record. It appears
    // in the view only if it passes the filter. Otherwise it stays stored and hidden, and the
    // cursor stays where it was.
    if (estado_ == TDataSetState::dsInsert) {
        auto novo = std::make_unique<Registro>();
        novo->valores = std::move(buffer_);
        Registro* r = novo.get();
        if (insercaoNoFim_) {
            dados_.push_back(std::move(novo));
        } else {
            Registro* antes = visao_[static_cast<size_t>(atual_)];
            auto it = std::find_if(dados_.begin(), dados_.end(),
                                   [antes](const auto& p) { return p.get() == antes; });
            dados_.insert(it, std::move(novo));
        }
        estado_ = TDataSetState::dsBrowse;
        buffer_.clear();
        if (Passa(r)) {
            const auto fim = static_cast<qsizetype>(visao_.size());
            // The view position is the sorted place when an order is set, the cursor row for
            // Insert, and the end for Append.
            qsizetype pos = fim;
            if (!ordemIndices_.isEmpty())
                pos = static_cast<qsizetype>(PosicaoOrdenada(r));
            else if (!insercaoNoFim_)
                pos = atual_;
            visao_.insert(visao_.begin() + pos, r);
            // Appending at the end leaves every existing position valid, so indexes only gain the
            // new key, and only when no earlier row holds it. An insert anywhere else shifts later
            // rows, so all indexes are dropped.
            if (pos == fim) {
                for (Indice& ind : indices_) {
                    const Chave c = ChaveDe(ind.campos, r->valores, ind.semCaixa);
                    if (!ind.posicoes.contains(c)) ind.posicoes.insert(c, pos);
                }
            } else {
                InvalidaIndices();
            }
            atual_ = pos;
            eof_ = bof_ = false;
            Avisa(Mudanca::Insercao, static_cast<int>(pos));
        }
    } else {
        Registro* r = visao_[static_cast<size_t>(atual_)];
        QVector<int> mudados;
        // Records which fields changed, so that only indexes built over those fields are dropped
        // and the others stay valid.
        for (int i = 0; i < defs_.size(); ++i)
            if (r->valores.value(i) != buffer_.value(i)) mudados.append(i);
        r->valores = std::move(buffer_);
        buffer_.clear();
        estado_ = TDataSetState::dsBrowse;
        for (auto it = indices_.begin(); it != indices_.end();) {
            const bool tocado = std::any_of(it->campos.begin(), it->campos.end(),
                                            [&](int c) { return mudados.contains(c); });
            it = tocado ? indices_.erase(it) : std::next(it);
        }
        const bool reordena = std::any_of(ordemIndices_.begin(), ordemIndices_.end(),
                                          [&](int c) { return mudados.contains(c); });
        // A record that no longer passes the filter leaves the view but stays in dados_. The
        // cursor keeps its row number, clamped to the new last row.
        if (!Passa(r)) {
            visao_.erase(visao_.begin() + atual_);
            InvalidaIndices();
            if (atual_ >= static_cast<qsizetype>(visao_.size()))
                atual_ = std::max<qsizetype>(0, static_cast<qsizetype>(visao_.size()) - 1);
            Avisa(Mudanca::Estrutura);
        } else if (reordena) {
            visao_.erase(visao_.begin() + atual_);
            const auto pos = static_cast<qsizetype>(PosicaoOrdenada(r));
            visao_.insert(visao_.begin() + pos, r);
            atual_ = pos;
            InvalidaIndices();
            Avisa(Mudanca::Estrutura);
        } else {
            Avisa(Mudanca::Registro, static_cast<int>(atual_));
        }
    }
    if (AfterPost) AfterPost(*this);
}

void TClientDataSet::Cancel() {
    // Returns quietly when nothing is being edited. A cancelled insert leaves nothing behind,
    // since the record existed only in the buffer.
    if (estado_ != TDataSetState::dsEdit && estado_ != TDataSetState::dsInsert) return;
    buffer_.clear();
    estado_ = TDataSetState::dsBrowse;
    Avisa(Mudanca::Registro, static_cast<int>(atual_));
    if (AfterCancel) AfterCancel(*this);
}

void TClientDataSet::Delete() {
    ExigeAtivo();
    // During an insert, Delete only cancels it. During an edit, the change is dropped and the
    // current record is deleted.
    if (estado_ == TDataSetState::dsInsert) {
        Cancel();
        return;
    }
    if (estado_ == TDataSetState::dsEdit) Cancel();
    if (visao_.empty())
        throw ErroDataSet(Sem("Não há registro para excluir: o conjunto de dados está vazio"));
    if (BeforeDelete) BeforeDelete(*this);
    Registro* r = visao_[static_cast<size_t>(atual_)];
    const qsizetype pos = atual_;
    visao_.erase(visao_.begin() + pos);
    dados_.erase(
        std::find_if(dados_.begin(), dados_.end(), [r](const auto& p) { return p.get() == r; }));
    InvalidaIndices();
    // The cursor keeps its row number, so it lands on the following record, or on the new last one
    // when the last row was deleted.
    if (atual_ >= static_cast<qsizetype>(visao_.size()))
        atual_ = std::max<qsizetype>(0, static_cast<qsizetype>(visao_.size()) - 1);
    eof_ = bof_ = visao_.empty();
    Avisa(Mudanca::Remocao, static_cast<int>(pos));
    if (AfterDelete) AfterDelete(*this);
    Rolou();
}

// --- locate, order, filter ---

TClientDataSet::Chave TClientDataSet::ChaveDe(const QVector<int>& indices,
                                              const QVector<QVariant>& valores,
                                              bool semCaixa) const {
    // Each field adds its text and a separator. Strings are upper-cased for case-insensitive keys,
    // floats use 17 digits so that distinct doubles give distinct text, and dates use ISO with
    // milliseconds. A null adds a fixed marker instead, so it differs from an empty text.
    Chave c;
    for (int i : indices) {
        const QVariant& v = valores.at(i);
        if (v.isNull()) {
            c += QLatin1String("\x01\x1f");
            continue;
        }
        switch (defs_.at(i).DataType) {
            case TFieldType::ftString:
                c += semCaixa ? v.toString().toUpper() : v.toString();
                break;
            case TFieldType::ftFloat:
                c += QString::number(v.toDouble(), 'g', 17);
                break;
            case TFieldType::ftDate:
            case TFieldType::ftDateTime:
                c += LeDataHora(v).toString(Qt::ISODateWithMs);
                break;
            default:
                c += v.toString();
        }
        c += QLatin1Char('\x1f');
    }
    return c;
}

TClientDataSet::Indice& TClientDataSet::IndicePara(const QString& campos,
                                                   const QVector<int>& indices, bool semCaixa) {
    // The cache key is the upper-cased field list, plus a marker for case-insensitive searches, so
    // "nome" and "NOME" share an index while sensitive and insensitive searches keep separate
    // ones.
    const QString nome = campos.toUpper() + (semCaixa ? QStringLiteral("|i") : QString());
    auto it = indices_.find(nome);
    if (it != indices_.end()) return *it;
    Indice ind;
    ind.campos = indices;
    ind.semCaixa = semCaixa;
    ind.posicoes.reserve(static_cast<qsizetype>(visao_.size()));
    for (size_t p = 0; p < visao_.size(); ++p) {
        const Chave c = ChaveDe(indices, visao_[p]->valores, semCaixa);
        // A repeated key keeps its first row, which gives the same answer as a linear search from
        // the top.
        if (!ind.posicoes.contains(c)) ind.posicoes.insert(c, static_cast<qsizetype>(p));
    }
    return *indices_.insert(nome, std::move(ind));
}

int TClientDataSet::Busca(const QString& campos, const QVariantList& valores, int opcoes) {
    const QVector<int> indices = IndicesDe(campos);
    // Fewer values than fields finds nothing; extra values are ignored.
    if (indices.isEmpty() || valores.size() < indices.size()) return -1;
    QVector<QVariant> procurado(defs_.size());
    // Searched values are converted like stored ones, so the text "10" finds an integer 10.
    try {
        for (int k = 0; k < indices.size(); ++k)
            procurado[indices[k]] = Converte(defs_.at(indices[k]), valores.at(k));
    } catch (const ErroDataSet&) {
        return -1;  // a value the field cannot hold matches nothing
    }
    const bool semCaixa = opcoes & static_cast<int>(TLocateOption::loCaseInsensitive);
    // A partial key scans the view linearly. Strings match by prefix, and other types must be
    // equal; a null searched value matches only null.
    if (opcoes & static_cast<int>(TLocateOption::loPartialKey)) {
        for (size_t p = 0; p < visao_.size(); ++p) {
            bool igual = true;
            for (int k = 0; k < indices.size() && igual; ++k) {
                const int i = indices[k];
                const QVariant& v = visao_[p]->valores.at(i);
                const QVariant& w = procurado.at(i);
                if (defs_.at(i).DataType == TFieldType::ftString && !w.isNull() && !v.isNull())
                    igual = v.toString().startsWith(
                        w.toString(), semCaixa ? Qt::CaseInsensitive : Qt::CaseSensitive);
                else
                    igual = Compara(v, w, defs_.at(i).DataType) == 0;
            }
            if (igual) return static_cast<int>(p);
        }
        return -1;
    }
    // An exact match goes through the hash index. It is built on first use and answers later
    // searches in constant time until a change drops it.
    const Indice& ind = IndicePara(campos, indices, semCaixa);
    return static_cast<int>(ind.posicoes.value(ChaveDe(indices, procurado, semCaixa), -1));
}

bool TClientDataSet::Locate(const QString& campos, const QVariantList& valores, int opcoes) {
    // Posts any pending edit first; when nothing is found, the cursor does not move and scroll
    // callbacks do not run.
    ExigeNavegacao();
    const int pos = Busca(campos, valores, opcoes);
    if (pos < 0) return false;
    Posiciona(pos);
    return true;
}

QVariant TClientDataSet::Lookup(const QString& campos, const QVariantList& valores,
                                const QString& resultado) {
    // Neither moves the cursor nor posts an edit. A closed set gives null, while an unknown result
    // field throws.
    if (!Active()) return {};
    const int pos = Busca(campos, valores, 0);
    if (pos < 0) return {};
    const TField& f = FieldByName(resultado);
    return ValorEm(pos, f.Index());
}

bool TClientDataSet::Menor(const Registro* a, const Registro* b) const {
    for (int i : ordemIndices_) {
        const int c = Compara(a->valores.at(i), b->valores.at(i), defs_.at(i).DataType);
        if (c != 0) return c < 0;
    }
    return false;
}

size_t TClientDataSet::PosicaoOrdenada(const Registro* r) const {
    // upper_bound places a record after all equal ones, so records with equal sort keys stay in
    // insertion order, as with the stable_sort in Reconstroi.
    const auto it =
        std::upper_bound(visao_.begin(), visao_.end(), r,
                         [this](const Registro* a, const Registro* b) { return Menor(a, b); });
    return static_cast<size_t>(it - visao_.begin());
}

bool TClientDataSet::Passa(Registro* r) {
    // With no filter or no callback, every record passes.
    if (!filtrado_ || !OnFilterRecord) return true;
    // filtrando_ points field reads at the tested record during the callback and is cleared on an
    // exception too, so later reads go back to the cursor record.
    filtrando_ = r;
    bool passa = false;
    try {
        passa = OnFilterRecord(*this);
    } catch (...) {
        filtrando_ = nullptr;
        throw;
    }
    filtrando_ = nullptr;
    return passa;
}

void TClientDataSet::Reconstroi() {
    // Remembers the current record by pointer and finds it again after filtering and sorting. If
    // it was filtered out, the cursor goes to row 0. Unlike First, this runs no scroll callbacks.
    Registro* antes = visao_.empty() || atual_ >= static_cast<qsizetype>(visao_.size())
                          ? nullptr
                          : visao_[static_cast<size_t>(atual_)];
    visao_.clear();
    visao_.reserve(dados_.size());
    for (const auto& r : dados_)
        if (Passa(r.get())) visao_.push_back(r.get());
    if (!ordemIndices_.isEmpty())
        std::stable_sort(visao_.begin(), visao_.end(),
                         [this](const Registro* a, const Registro* b) { return Menor(a, b); });
    InvalidaIndices();
    const auto it = std::find(visao_.begin(), visao_.end(), antes);
    atual_ = it == visao_.end() ? 0 : it - visao_.begin();
    eof_ = bof_ = visao_.empty();
    Avisa(Mudanca::Estrutura);
}

void TClientDataSet::SetIndexFieldNames(const QString& campos) {
    // Before CreateDataSet the names are not checked; CreateDataSet resolves them later. Once
    // created, an unknown field throws before anything changes.
    const QVector<int> indices = criado_ ? IndicesDe(campos) : QVector<int>();
    if (Active()) ExigeNavegacao();
    ordem_ = campos;
    ordemIndices_ = indices;
    if (Active()) Reconstroi();
}

void TClientDataSet::SetFiltered(bool filtrado) {
    if (Active()) ExigeNavegacao();
    filtrado_ = filtrado;
    if (Active()) {
        // A filter change always ends on the first row, unlike a new sort order, which keeps the
        // current record.
        Reconstroi();
        First();
    }
}

// --- controls and observers ---

void TClientDataSet::DisableControls() {
    ++controlesDesligados_;
}

void TClientDataSet::EnableControls() {
    // Only the call that brings the count back to zero notifies, with Estrutura, so views reload
    // everything; extra calls are ignored.
    if (controlesDesligados_ > 0 && --controlesDesligados_ == 0) Avisa(Mudanca::Estrutura);
}

void TClientDataSet::Avisa(Mudanca m, int linha) {
    if (ControlsDisabled()) return;
    // The loop runs over a copy, so an observer may call Observa or DeixaDeObservar while being
    // notified.
    const auto copia = observadores_;
    for (const Observador& o : copia)
        o(m, linha);
}

int TClientDataSet::Observa(Observador obs) {
    observadores_.insert(proximoObservador_, std::move(obs));
    // Ids go up by one per call and are not reused, so removing one observer cannot remove
    // another.
    return proximoObservador_++;
}

void TClientDataSet::DeixaDeObservar(int id) {
    observadores_.remove(id);
}

QVariantList TClientDataSet::Data() const {
    QVariantList linhas;
    linhas.reserve(RecordCount());
    // Rows follow the view, so they are filtered and sorted; lookup fields are computed, and the
    // row being edited shows the buffer.
    for (int l = 0; l < RecordCount(); ++l) {
        QVariantList linha;
        for (int c = 0; c < defs_.size(); ++c)
            linha.append(ValorEm(l, c));
        linhas.append(QVariant(linha));
    }
    return linhas;
}

}  // namespace lumo
