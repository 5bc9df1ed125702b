#pragma once
// IObjectiveManager: what the combat report needs of the objective manager; the interface is
// the one every reporting feature uses.

#include "logic/conditions/IObjectiveManager.h"
