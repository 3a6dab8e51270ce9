#include "app/command_id.h"

namespace kvlin {

namespace {

// A command's entry, its name spelt from the enumerator so that an entry always names its own command.
#define KVLIN_COMMAND(Name, caption, availableAtStart)                                                       \
    case CommandId::Name:                                                                                    \
        return { CommandId::Name, #Name, caption, availableAtStart }
#define KVLIN_ADDED_COMMAND(Name, caption, availableAtStart)                                                 \
    case CommandId::Name:                                                                                    \
        return { CommandId::Name, #Name, caption, availableAtStart, true }

// The command table: a switch over every command, so that the compiler names a command without an
// entry (-Wswitch is an error in this build).
constexpr CommandInfo Entry(CommandId id) {
    switch (id) {
        KVLIN_COMMAND(CreateSampleData, "TEST", true);
        KVLIN_COMMAND(ReadCatalogue, "Читать из файла obcat.txt", true);
        KVLIN_COMMAND(NormaliseCatalogue, "Упорядочить файл obcat.txt", false);
        KVLIN_COMMAND(AddCataloguePoint, "Добавить точку в файл obcat.txt", false);
        KVLIN_COMMAND(DeleteCataloguePoint, "Удалить точку из файла obcat.txt :", false);
        KVLIN_COMMAND(ReadStatement, "Читать из файла Kvdat.txt", true);
        KVLIN_COMMAND(NormaliseStatement, "Упорядочить файл Kvdat.txt", false);
        KVLIN_COMMAND(CreateStatement, "Создать файл Kvdat.txt", false);
        KVLIN_COMMAND(WriteStartConnection, "Записать отмыкание вKvdat.txt", false);
        KVLIN_COMMAND(AddTraversePoint, "Добавить i-ю точку в Kvdat.txt", false);
        KVLIN_COMMAND(WriteEndConnection, "Записать примыкание в Kvdat.txt", false);
        KVLIN_COMMAND(UnlockStatement, "Правка: РАЗР", false);
        KVLIN_COMMAND(LockStatement, "Правка: ЗАПР", false);
        KVLIN_COMMAND(ComputeTraverse, "ВЫЧИСЛИТЬ в файл Kvlin.txt", false);
        KVLIN_COMMAND(AppendComputedPoints, "Точки ТТ в ob.cat", false);
        KVLIN_COMMAND(OpenSignOff, "Авторизация проекта: kpr", false);
        KVLIN_COMMAND(RecordSignOff, "Записать данные авторизации в форму отчета", false);
        KVLIN_COMMAND(MakePrintableStatement, "Сформировать отчет для печати в файл Kvlst.txt", false);
        KVLIN_COMMAND(MakeWordReport, "То же, в файл  Kv_lin.doc", false);
        KVLIN_ADDED_COMMAND(ImportFieldData, "Импорт измерений…", false);
        KVLIN_COMMAND(ExitProgram, "Выход", true);
    }
    return {id, {}, {}, false}; // no command
}

#undef KVLIN_COMMAND
#undef KVLIN_ADDED_COMMAND

// kCommandCount ends at the last enumerator: one added after it would have an entry beyond the count.
static_assert(Entry(static_cast<CommandId>(kCommandCount)).name.empty(),
              "a command after ExitProgram: add new commands before it");

constexpr std::array<CommandInfo, kCommandCount> MakeTable() {
    std::array<CommandInfo, kCommandCount> table{};
    for (int i = 0; i < kCommandCount; ++i)
        table[static_cast<std::size_t>(i)] = Entry(static_cast<CommandId>(i));
    return table;
}

constexpr std::array<CommandInfo, kCommandCount> kTable = MakeTable();

} // namespace

const std::array<CommandInfo, kCommandCount>& AllCommands() { return kTable; }

const CommandInfo& InfoOf(CommandId id) { return kTable[static_cast<std::size_t>(id)]; }

std::optional<CommandId> CommandByName(std::string_view name) {
    for (const CommandInfo& c : kTable)
        if (c.name == name)
            return c.id;
    return std::nullopt;
}

} // namespace kvlin
