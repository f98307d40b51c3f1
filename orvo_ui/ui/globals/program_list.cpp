/*
 * Constructs the program list object and hands it to its row model.
 */
#include "orvo_ui/ui/globals/program_list.hpp"

namespace orvo_ui {

ProgramList::ProgramList(QObject* parent) : QObject(parent), programs_(this) {}

}  // namespace orvo_ui
