#pragma once

#include "engine/core/data.h"

namespace lumo {

// Working days are Monday to Friday; no holiday calendar is kept.
bool EhDiaUtil(const Date& d);
// Working days after `inicio` up to and including `fim`; 0 when `inicio` is not positive.
int ContarDiasUteis(const Date& inicio, const Date& fim);
// By 0: the date itself when it is a working day, else the next one. By n: |n| times, one
// day in the direction of n and then on that way until a working day.
Date AvancarDiasUteis(const Date& d, int n);

// Keeps a title's protest date and days in step. Nothing happens while the due date is not
// positive. A positive protest date sets the days (working days with `diasUteis`, else the
// absolute calendar difference); otherwise positive days set the date.
void AjustarProtesto(const Date& vencimento, Date& dataProtesto, int& diasDeProtesto,
                     bool diasUteis);

}  // namespace lumo
