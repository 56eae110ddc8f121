/*
 * Adds the growth area's screens to a ScreenRegistry through registerScreen, eighteen in all, each
 * keyed by a string spelled like its class name.
 */
#include "growth/GrowthScreens.h"

#include "common/RegisterScreen.h"
#include "growth/AboutVC.h"
#include "growth/AddFlowerVC.h"
#include "growth/AlbumVC.h"
#include "growth/DictionDetailVC.h"
#include "growth/DictionaryVC.h"
#include "growth/FindVC.h"
#include "growth/GrowthDetailVC.h"
#include "growth/GrowthInteraVC.h"
#include "growth/KFCenterVC.h"
#include "growth/PhotoDetailVC.h"
#include "growth/PrombleVC.h"
#include "growth/RedListVC.h"
#include "growth/ServerVC.h"
#include "growth/SetTargetVC.h"
#include "growth/TakeAlbumVC.h"
#include "growth/TakePicVC.h"
#include "growth/TargetDetailVC.h"
#include "growth/TargetListVC.h"

namespace growth {

// The keys are plain strings and are not derived from the types, so renaming a class leaves its
// key as written here; a key and its class must be changed together.
void registerGrowthScreens(ScreenRegistry& registry) {
    registerScreen<RedListVC>(registry, "RedListVC");
    registerScreen<AddFlowerVC>(registry, "AddFlowerVC");
    registerScreen<SetTargetVC>(registry, "SetTargetVC");
    registerScreen<TargetListVC>(registry, "TargetListVC");
    registerScreen<TargetDetailVC>(registry, "TargetDetailVC");
    registerScreen<KFCenterVC>(registry, "KFCenterVC");
    registerScreen<ServerVC>(registry, "ServerVC");
    registerScreen<PrombleVC>(registry, "PrombleVC");
    registerScreen<AboutVC>(registry, "AboutVC");
    registerScreen<TakePicVC>(registry, "TakePicVC");
    registerScreen<TakeAlbumVC>(registry, "TakeAlbumVC");
    registerScreen<AlbumVC>(registry, "AlbumVC");
    registerScreen<PhotoDetailVC>(registry, "PhotoDetailVC");
    registerScreen<DictionaryVC>(registry, "DictionaryVC");
    registerScreen<DictionDetailVC>(registry, "DictionDetailVC");
    registerScreen<FindVC>(registry, "FindVC");
    registerScreen<GrowthInteraVC>(registry, "GrowthInteraVC");
    registerScreen<GrowthDetailVC>(registry, "GrowthDetailVC");
}

} // namespace growth
