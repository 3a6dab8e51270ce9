#include "app/command_id.h"

namespace kvlin {

const std::array<CommandInfo, kCommandCount>& AllCommands() {
    using C = CommandId;
    static const std::array<CommandInfo, kCommandCount> table{{
        {C::CreateSampleData, "CreateSampleData", "TEST", true},
        {C::ReadCatalogue, "ReadCatalogue", "Читать из файла obcat.txt", true},
        {C::NormaliseCatalogue, "NormaliseCatalogue", "Упорядочить файл obcat.txt", false},
        {C::AddCataloguePoint, "AddCataloguePoint", "Добавить точку в файл obcat.txt", false},
        {C::DeleteCataloguePoint, "DeleteCataloguePoint", "Удалить точку из файла obcat.txt :", false},
        {C::ReadStatement, "ReadStatement", "Читать из файла Kvdat.txt", true},
        {C::NormaliseStatement, "NormaliseStatement", "Упорядочить файл Kvdat.txt", false},
        {C::CreateStatement, "CreateStatement", "Создать файл Kvdat.txt", false},
        {C::WriteStartConnection, "WriteStartConnection", "Записать отмыкание вKvdat.txt", false},
        {C::AddTraversePoint, "AddTraversePoint", "Добавить i-ю точку в Kvdat.txt", false},
        {C::WriteEndConnection, "WriteEndConnection", "Записать примыкание в Kvdat.txt", false},
        {C::UnlockStatement, "UnlockStatement", "Правка: РАЗР", false},
        {C::LockStatement, "LockStatement", "Правка: ЗАПР", false},
        {C::ComputeTraverse, "ComputeTraverse", "ВЫЧИСЛИТЬ в файл Kvlin.txt", false},
        {C::AppendComputedPoints, "AppendComputedPoints", "Точки ТТ в ob.cat", false},
        {C::OpenSignOff, "OpenSignOff", "Авторизация проекта: kpr", false},
        {C::RecordSignOff, "RecordSignOff", "Записать данные авторизации в форму отчета", false},
        {C::MakePrintableStatement, "MakePrintableStatement",
         "Сформировать отчет для печати в файл Kvlst.txt", false},
        {C::MakeWordReport, "MakeWordReport", "То же, в файл  Kv_lin.doc", false},
        {C::ExitProgram, "ExitProgram", "Выход", true},
    }};
    return table;
}

const CommandInfo& InfoOf(CommandId id) { return AllCommands()[static_cast<int>(id)]; }

std::optional<CommandId> CommandByName(std::string_view name) {
    for (const CommandInfo& c : AllCommands())
        if (c.name == name)
            return c.id;
    return std::nullopt;
}

} // namespace kvlin
