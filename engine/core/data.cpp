/*
 * Turns Date's serial day count into calendar fields through std::chrono, and expands small letter
 * patterns into the text of bank files. Date::Formatar and DataHora::Formatar walk the pattern one
 * step at a time. FormatarData handles the date letters; DataHora tries its time letters first and
 * falls back to the date. DataHora::Agora reads the system clock and converts it to local time,
 * keeping the last conversion per thread.
 */
#include "engine/core/data.h"

#include <ctime>

#include "engine/core/erro_lb.h"

namespace lumo {

namespace {

// Writes the last two decimal digits of v, so 2024 gives "24" and 7 gives "07".
void DoisDigitos(std::string& out, int v) {
    out += static_cast<char>('0' + (v / 10) % 10);
    out += static_cast<char>('0' + v % 10);
}

void QuatroDigitos(std::string& out, int v) {
    DoisDigitos(out, (v / 100) % 100);
    DoisDigitos(out, v % 100);
}

// Expands the date letters at position i of a pattern and moves past them.
void FormatarData(std::string& out, std::string_view p, const Date& d, std::size_t& i) {
    // yyyy is tried before yy, so "yyyymmdd" takes all four letters as the year; a lone y or any
    // other letter is copied as it is.
    if (p.substr(i, 4) == "yyyy") {
        QuatroDigitos(out, d.Ano());
        i += 4;
    } else if (p.substr(i, 2) == "yy") {
        DoisDigitos(out, d.Ano() % 100);
        i += 2;
    } else if (p.substr(i, 2) == "dd") {
        DoisDigitos(out, d.Dia());
        i += 2;
    } else if (p.substr(i, 2) == "mm") {
        DoisDigitos(out, d.Mes());
        i += 2;
    } else {
        out += p[i++];
    }
}

}  // namespace

// ok() rejects days the month does not have (31 February, or 29 February outside leap years); the
// range checks reject values that the casts to unsigned would turn into large numbers.
std::optional<Date> Date::Criar(int ano, int mes, int dia) {
    using namespace std::chrono;
    const year_month_day ymd{year(ano), month(static_cast<unsigned>(mes)),
                             day(static_cast<unsigned>(dia))};
    if (mes < 1 || mes > 12 || dia < 1 || dia > 31 || !ymd.ok()) return std::nullopt;
    return Date(sys_days(ymd));
}

// Criar does the only check; throwing keeps an impossible date from silently becoming serial 0,
// the no-date state.
Date::Date(int ano, int mes, int dia) {
    const auto d = Criar(ano, mes, dia);
    if (!d)
        throw EErroLb("Data inválida: " + std::to_string(dia) + "/" + std::to_string(mes) + "/" +
                      std::to_string(ano));
    serial_ = d->serial_;
}

Date Date::Hoje() {
    return DataHora::Agora().data;
}

int Date::Ano() const {
    return static_cast<int>(Ymd().year());
}
int Date::Mes() const {
    return static_cast<int>(static_cast<unsigned>(Ymd().month()));
}
int Date::Dia() const {
    return static_cast<int>(static_cast<unsigned>(Ymd().day()));
}

int Date::DiaDaSemana() const {
    return static_cast<int>(std::chrono::weekday(ToSysDays()).c_encoding());
}

std::string Date::Formatar(std::string_view p) const {
    std::string out;
    if (Vazia()) return out;
    out.reserve(p.size());
    for (std::size_t i = 0; i < p.size();)
        FormatarData(out, p, *this, i);
    return out;
}

DataHora DataHora::Agora() {
    const auto agora = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(agora);
    // The local calendar of one second never changes: readers that create a title per detail
    // ask for it a million times a second, so the last conversion is kept per thread.
    thread_local std::time_t ultimo = -1;
    thread_local std::tm tm{};
    // Only a new second pays for the local-time conversion; the milliseconds below still come from
    // each call's own clock reading.
    if (t != ultimo) {
#ifdef _WIN32
        localtime_s(&tm, &t);
#else
        localtime_r(&t, &tm);
#endif
        ultimo = t;
    }
    DataHora r;
    // tm counts years from 1900 and months from 0, so both are shifted before Criar; localtime
    // gives a real day, so the optional is taken without a check.
    r.data = *Date::Criar(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
    r.hora = tm.tm_hour;
    r.minuto = tm.tm_min;
    r.segundo = tm.tm_sec;
    r.milissegundo = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(agora.time_since_epoch()).count() %
        1000);
    return r;
}

std::string DataHora::Formatar(std::string_view p) const {
    std::string out;
    out.reserve(p.size());
    for (std::size_t i = 0; i < p.size();) {
        // Time letters are matched before date letters, so "mm" is the month and minutes are "nn".
        // zzz writes three digits: 45 ms gives "045".
        if (p.substr(i, 3) == "zzz") {
            out += static_cast<char>('0' + milissegundo / 100 % 10);
            DoisDigitos(out, milissegundo % 100);
            i += 3;
        } else if (p.substr(i, 2) == "hh") {
            DoisDigitos(out, hora);
            i += 2;
        } else if (p.substr(i, 2) == "nn") {
            DoisDigitos(out, minuto);
            i += 2;
        } else if (p.substr(i, 2) == "ss") {
            DoisDigitos(out, segundo);
            i += 2;
        } else if (data.Definida()) {
            FormatarData(out, p, data, i);
        } else {
            out += p[i++];
        }
    }
    return out;
}

}  // namespace lumo
