#pragma once

#include <chrono>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lumo {

// A calendar date, or no date. Stored as the day count from 30 December 1899, the count that
// the stored tables and the system's rules use; count 0 is the "no date" state, so a date is
// "set" exactly when it is not 0, and "positive" when it comes after that day.
class Date {
public:
    static constexpr std::int64_t kDiasAte1970 = 25569;  // 30 Dec 1899 -> 1 Jan 1970

    constexpr Date() = default;
    // Throws EErroLb for an impossible day ("31/02/2024").
    Date(int ano, int mes, int dia);
    static std::optional<Date> Criar(int ano, int mes, int dia);
    static constexpr Date FromSerial(std::int64_t dias) { return Date(dias, 0); }
    explicit Date(std::chrono::sys_days dias)
        : serial_(dias.time_since_epoch().count() + kDiasAte1970) {}
    static Date Hoje();

    constexpr std::int64_t Serial() const { return serial_; }
    constexpr bool Vazia() const { return serial_ == 0; }
    constexpr bool Definida() const { return serial_ != 0; }
    constexpr bool Positiva() const { return serial_ > 0; }

    std::chrono::sys_days ToSysDays() const {
        return std::chrono::sys_days(std::chrono::days(serial_ - kDiasAte1970));
    }
    std::chrono::year_month_day Ymd() const { return std::chrono::year_month_day(ToSysDays()); }
    int Ano() const;
    int Mes() const;
    int Dia() const;
    // 0 = Sunday ... 6 = Saturday.
    int DiaDaSemana() const;

    // Pattern letters dd, mm, yy and yyyy; other characters are copied ("ddmmyy",
    // "dd/mm/yyyy", "yyyymmdd"). No date gives an empty text.
    std::string Formatar(std::string_view padrao) const;

    friend constexpr Date operator+(Date d, std::int64_t dias) { return Date(d.serial_ + dias, 0); }
    friend constexpr Date operator-(Date d, std::int64_t dias) { return Date(d.serial_ - dias, 0); }
    // Whole days from b to a.
    friend constexpr std::int64_t operator-(Date a, Date b) { return a.serial_ - b.serial_; }
    friend constexpr auto operator<=>(Date, Date) = default;
    friend constexpr bool operator==(Date, Date) = default;

private:
    constexpr Date(std::int64_t serial, int) : serial_(serial) {}
    std::int64_t serial_ = 0;
};

// Date and time of day of the local clock, as bank headers write "now".
struct DataHora {
    Date data;
    int hora = 0;
    int minuto = 0;
    int segundo = 0;
    int milissegundo = 0;

    static DataHora Agora();
    // "hhnnss" and the like: hh, nn (minutes), ss, zzz; other characters copied. Date letters too.
    std::string Formatar(std::string_view padrao) const;
};

}  // namespace lumo
