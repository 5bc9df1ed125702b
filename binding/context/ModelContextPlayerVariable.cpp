/*
 * Keeps a model context supplied with one player variable and, if asked, the local user's id and
 * name. Start finds the context, writes the first values and registers two handlers: boost changes
 * lead back to UpdateModelContext, user changes to OnUserDataChanged. The flags started and
 * followsBoosts record what Start did, so that OnDestroy removes just that.
 */
#include "binding/context/ModelContextPlayerVariable.h"

#include "app/runtime/GameContainer.h"
#include "app/services/IGameData.h"
#include "binding/context/UIModelContextBase.h"
#include "core/DataContainer.h"
#include "core/IDataCenter.h"
#include "core/IUserInfo.h"
#include "core/UserSharedData.h"
#include "core/Value.h"
#include "data/core/BoostSharedData.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/GameUtil.h"
#include "data/core/PlayerVariableUtil.h"
#include "platform/engine/CloneRemap.h"

namespace vyk::quillon {

namespace {

using BoostCallback = library::DataContainer<BoostSharedData>::Callback;
using UserCallback = library::DataContainer<UserSharedData>::Callback;

}  // namespace

// The private flags are not copied and begin as false: the copy has registered nothing yet, and
// its own Start and OnDestroy must handle its own handlers.
ModelContextPlayerVariable::ModelContextPlayerVariable(const ModelContextPlayerVariable& pOther)
    : Cloneable(pOther), VariableName(pOther.VariableName), ContextBase(pOther.ContextBase), AddBasicInfo(pOther.AddBasicInfo) {
  if (!engine::CloneRemap::IsCopying()) return;
  // The reference is switched in a fixup, which receives the map from originals to copies. The
  // life token is tested first because this copy may be destroyed before the fixup runs.
  engine::CloneRemap::AddFixup([self = LifeToken(), this](const engine::CloneRemap& pMap) {
    if (!self.expired()) ContextBase = pMap.CopyOfAs(ContextBase.Get());
  });
}

void ModelContextPlayerVariable::Start() {
  // A context set beforehand wins; the one on the same object is only the fallback.
  if (!ContextBase.Get()) ContextBase = GetComponent<UIModelContextBase>();
  started = true;
  if (!VariableName.empty()) {
    UpdateModelContext();
    if (auto center = library::GameContainer::Resolve<library::IDataCenter>()) {
      center->RegisterOnDataChanged<BoostSharedData>(
          BoostSharedData::KEY, BoostCallback::From(this, &ModelContextPlayerVariable::WhenItChanges));
      // Stays false when the name is empty or there is no data centre, so OnDestroy skips an
      // unregistration that has no counterpart.
      followsBoosts = true;
    }
  }
  // Registered even with an empty VariableName, so the component can serve for the basic user info
  // alone.
  GameUtil::RegisterOnDataChanged<UserSharedData>(
      UserSharedData::KEY, UserCallback::From(this, &ModelContextPlayerVariable::OnUserDataChanged), true);
}

void ModelContextPlayerVariable::OnDestroy() {
  if (!started) return;
  started = false;
  if (followsBoosts) {
    followsBoosts = false;
    if (auto center = library::GameContainer::Resolve<library::IDataCenter>()) {
      // The callback is built again from the same object and method as in Start, which is how the
      // registration is matched.
      center->UnregisterOnDataChanged<BoostSharedData>(
          BoostSharedData::KEY, BoostCallback::From(this, &ModelContextPlayerVariable::WhenItChanges));
    }
  }
  GameUtil::UnregisterOnDataChanged<UserSharedData>(
      UserSharedData::KEY, UserCallback::From(this, &ModelContextPlayerVariable::OnUserDataChanged));
}

void ModelContextPlayerVariable::UpdateModelContext() {
  UIModelContextBase* context = ContextBase.Get();
  if (context == nullptr || VariableName.empty()) return;
  auto gameData = library::GameContainer::Resolve<IGameData>();
  auto center = library::GameContainer::Resolve<library::IDataCenter>();
  if (!gameData || !center) return;
  // Written before the packages are looked up: without packages "value" is still updated and
  // "displayPackage" keeps what it had.
  context->SetValue("value", library::Value(PlayerVariableUtil::GetValue(VariableName, *gameData, *center)));
  if (auto packages = gameData->DisplayPackages()) {
    context->SetValue("displayPackage", packages->GetFromName(VariableName).ContentsView());
  }
}

void ModelContextPlayerVariable::WhenItChanges(std::shared_ptr<BoostSharedData> /*pData*/) { UpdateModelContext(); }

void ModelContextPlayerVariable::OnUserDataChanged(std::shared_ptr<UserSharedData> pData) {
  if (!AddBasicInfo || !pData) return;
  UIModelContextBase* context = ContextBase.Get();
  if (context == nullptr) return;
  const auto user = pData->CurrentUserInfo();
  // With no current user, the earlier "userId" and "name" stay in the context.
  if (!user) return;
  context->SetValue("userId", library::Value(user->Id()));
  context->SetValue("name", library::Value(user->Name()));
}

}  // namespace vyk::quillon
