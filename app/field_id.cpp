#include "app/field_id.h"

namespace kvlin {

const std::array<FieldInfo, kFieldCount>& AllFields() {
    using F = FieldId;
    static const std::array<FieldInfo, kFieldCount> table{{
        {F::pointName, "pointName", "Имя", "", true, 8},
        {F::pointX, "pointX", "X, м", "", true, 0},
        {F::pointY, "pointY", "Y, м", "", true, 0},
        {F::pointH, "pointH", "H, м", "", true, 0},
        {F::deleteName, "deleteName", "", "", true, 8},
        {F::angleTolerance, "angleTolerance", "Допуски: mb, сек <=", "20", true, 0},
        {F::absoluteTolerance, "absoluteTolerance", "fабс., м <=", "0.10", true, 0},
        {F::relativeTolerance, "relativeTolerance", "f(отн.), 1:", "3000", true, 0},
        {F::startFirstName, "startFirstName", "Исх.1-й:", "pp2222", false, 0},
        {F::startSecondName, "startSecondName", "Исх. 2-й:", "pp1111", false, 0},
        {F::startAngle, "startAngle", "", "56 25 48", false, 0},
        {F::startDistance, "startDistance", "Гор. расс. на 1-ю точку ТХ", "125.122", false, 0},
        {F::traverseName, "traverseName", "i-я точка:", "T1", false, 0},
        {F::traverseAngle, "traverseAngle", "", "232 31 48", false, 0},
        {F::traverseDistance, "traverseDistance", "Гор. расс. на i+1 точку ТХ", "68.781", false, 0},
        {F::endFirstName, "endFirstName", "Исх. 3-й:", "pp5555", false, 0},
        {F::endAngle, "endAngle", "", "219 53 24", false, 0},
        {F::endSecondName, "endSecondName", "Исх. 4-й:", "pp4444", false, 0},
        {F::object, "object",
         "Объект:", "Многоэтажный многоквартирный жилой дом с подземной автопарковкой и аквапарком", true, 0},
        {F::location, "location", "Расположение объекта:", "по ул. Водная в Советском районе г. Челябинска",
         true, 0},
        {F::customer, "customer", "Заказчик:", "ООО Строители", true, 0},
        {F::contractor, "contractor", "Подрядчик:", "ИП Иванов И.И.", true, 0},
        {F::contract, "contract", "Договор:", "Договор № 359/20 от 30 января 2026 г.", true, 0},
        {F::instrumentSerial, "instrumentSerial", "Прибор: Leica TCR 405 Pover, s/n", "635246, 2008 г.в.",
         true, 0},
        {F::coordinateSystem, "coordinateSystem", "Система координат:", "МСК 74-2", true, 0},
        {F::heightSystem, "heightSystem", "Система высот:", "Балтийская 1977 г.", true, 0},
        {F::computedBy, "computedBy", "Вычислил:", "_____________", true, 0},
        {F::checkedBy, "checkedBy", "Проверил:", "И.И. Иванов", true, 0},
    }};
    return table;
}

const FieldInfo& InfoOf(FieldId id) { return AllFields()[static_cast<int>(id)]; }

std::optional<FieldId> FieldByName(std::string_view name) {
    for (const FieldInfo& f : AllFields())
        if (f.name == name)
            return f.id;
    return std::nullopt;
}

} // namespace kvlin
