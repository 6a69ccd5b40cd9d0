/*
 * Keeps one role per frame index, with 0 standing both for an unused frame and for an index
 * outside the list.
 */
#include "model/mouth_setup.h"

int MouthSetup::roleAt(int index) const
{
    if (index < 0 || index >= roles.size())
        return 0;
    return roles.at(index);
}

void MouthSetup::setRole(int index, int role)
{
    if (index < 0)
        return;
    while (roles.size() <= index)
        roles.append(0);
    roles[index] = role;
}

int MouthSetup::frameWithRole(int role) const
{
    if (role == 0)
        return -1;
    return static_cast<int>(roles.indexOf(role));
}
