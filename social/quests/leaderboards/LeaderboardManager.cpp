/*
 * Answers leaderboard queries from memory or by a server message, handing back a hand-made task
 * that is completed at once or by a reply handler. Standings pass through a queue per board:
 * TryProcessingNextDataRequest takes a request when the board is idle,
 * GetLeaderboardParticipantsInternal fetches the gaps, OnRangeReply stores them, CachedResult
 * reads the range back and FinishRequest starts the next one. Rank, payout and count queries
 * bypass that queue. Handlers hold the manager weakly, so it must be owned by a shared_ptr;
 * otherwise weak_from_this is empty and each reply is treated as arriving after the manager's end.
 */
#include "social/quests/leaderboards/LeaderboardManager.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "core/UserSharedData.h"
#include "net/MessageUtil.h"
#include "net/messages/TasksMessages.h"

namespace vyk::quillon {

namespace {
using network::MessageUtil;
using network::servermessages::BaseResponseMessage;
using network::servermessages::GetLeaderboardPayoutsNetRequest;
using network::servermessages::GetLeaderboardPayoutsNetResponse;
using network::servermessages::GetLeaderboardRangeNetRequest;
using network::servermessages::GetLeaderboardRangeNetResponse;
using network::servermessages::GetLeaderboardStandingNetRequest;
using network::servermessages::GetLeaderboardStandingNetResponse;
using Participants = std::vector<LeaderboardParticipantData>;

std::exception_ptr ServiceGone() {
  return std::make_exception_ptr(std::runtime_error("The leaderboard service is gone."));
}

// Completes a hand-made task with the failure of a recovery.
template <class Task>
void Fail(const std::shared_ptr<Task>& pTask, std::exception_ptr pError) {
  // A null error is replaced, so the caller's task still fails with a real exception.
  pTask->SetException(pError ? pError : ServiceGone());
}
}  // namespace

LeaderboardManager::LeaderboardManager(std::shared_ptr<network::IQuillonServerConnection> pConnection,
                                       std::shared_ptr<library::ITaskRunner> pRunner,
                                       std::shared_ptr<library::IDataCenter> pDataCenter,
                                       std::shared_ptr<IObjectiveManager> /*pObjectiveManager: taken, not used*/)
    : serverConnection(std::move(pConnection)), taskRunner(std::move(pRunner)), dataCenter(std::move(pDataCenter)) {}

// Boards are not erased while the manager lives, so the reference stays valid when others are
// added. Each lookup of an existing board may drop chunks, so do not hold references into its
// chunk list across a call.
LeaderboardInternalData& LeaderboardManager::GetLeaderboardInternalData(const std::string& pLeaderboardId) {
  auto found = leaderboardsInternalData.find(pLeaderboardId);
  if (found == leaderboardsInternalData.end()) {
    auto made = std::make_unique<LeaderboardInternalData>(pLeaderboardId);
    auto& board = *made;
    leaderboardsInternalData.emplace(pLeaderboardId, std::move(made));
    return board;
  }
  found->second->CachedLeaderboardData.RemoveExpiredData();
  return *found->second;
}

std::shared_ptr<library::ITask<Participants>> LeaderboardManager::GetLeaderboardParticipants(const std::string& pLeaderboardId,
                                                                                            int32_t pStart, int32_t pEnd) {
  auto& board = GetLeaderboardInternalData(pLeaderboardId);
  auto task = taskRunner->CreateDummyTask<Participants>();
  // The request is queued even when the board is idle, which keeps one path for all requests. If
  // the range is wholly cached and nothing is running, the task is already completed when it is
  // returned.
  board.leaderboardRequests.push_back({LeaderboardRange{pStart, pEnd}, pLeaderboardId, task});
  TryProcessingNextDataRequest(pLeaderboardId);
  return task;
}

void LeaderboardManager::TryProcessingNextDataRequest(const std::string& pLeaderboardId) {
  auto& board = GetLeaderboardInternalData(pLeaderboardId);
  if (board.IsDownloading || board.leaderboardRequests.empty()) return;
  // The request leaves the queue before it starts, because a cached range finishes inside the call
  // below and FinishRequest comes back here for the next one. Left at the front, it would be taken
  // again.
  auto request = std::move(board.leaderboardRequests.front());
  board.leaderboardRequests.pop_front();
  GetLeaderboardParticipantsInternal(std::move(request));
}

void LeaderboardManager::GetLeaderboardParticipantsInternal(LeaderboardDataRequest pRequest) {
  auto& board = GetLeaderboardInternalData(pRequest.LeaderboardId);
  // Set before anything is sent, so requests arriving during the download wait in the queue. Each
  // way out must reach FinishRequest, or the board stays blocked.
  board.IsDownloading = true;
  std::vector<LeaderboardRange> missing;
  board.CachedLeaderboardData.GetMissingRanges(pRequest.Range, missing);

  std::weak_ptr<LeaderboardManager> weak = weak_from_this();
  std::vector<std::shared_ptr<library::ITask<void>>> handlers;
  for (const auto& range : missing) {
    // Both ends are included, so 10 to 19 gives 10. The length is computed in 64 bits because 0 to
    // INT32_MAX holds one position more than an int32_t can express; it is then capped.
    const int32_t count = static_cast<int32_t>(std::min<int64_t>(static_cast<int64_t>(range.To) - range.From + 1, INT32_MAX));
    auto sent = serverConnection->SendMessageTask(
        std::make_shared<GetLeaderboardRangeNetRequest>(pRequest.LeaderboardId, range.From, count), false);
    // The wait below gets the handler's task and not the sent one, so it covers storing the chunk
    // as well as receiving it, and an exception from OnRangeReply counts as a failed range
    // request.
    handlers.push_back(sent->ThenRunInMainThread(
        [weak, id = pRequest.LeaderboardId, start = range.From, count](const std::shared_ptr<BaseResponseMessage>& pReply) {
          auto self = weak.lock();
          if (!self) std::rethrow_exception(ServiceGone());
          self->OnRangeReply(id, start, count, pReply);
        }));
  }

  // The caller's task is set before the board is released, so a request made while Set runs joins
  // the queue behind those already waiting.
  const auto complete = [weak, pRequest](const Participants& pList) {
    pRequest.ResultTask->Set(pList);
    if (auto self = weak.lock()) self->FinishRequest(pRequest);
  };
  const auto fail = [weak, pRequest](std::exception_ptr pError) {
    Fail(pRequest.ResultTask, pError);
    if (auto self = weak.lock()) self->FinishRequest(pRequest);
  };
  if (handlers.empty()) {
    Participants list;
    // The try covers just the cache read. Were complete inside it, an exception thrown after the
    // result was set would lead to fail and a second completion of the same task.
    try {
      list = CachedResult(pRequest);
    } catch (...) {
      fail(std::current_exception());
      return;
    }
    complete(list);
    return;
  }
  // The range is read only after all gap handlers have ended, since one request may need several
  // chunks. The read is a step of its own, ahead of complete, so its exception takes the recovery
  // path.
  taskRunner->WaitForTasks(std::move(handlers))
      ->ThenRunInMainThread([weak, pRequest]() -> Participants {
        auto self = weak.lock();
        if (!self) std::rethrow_exception(ServiceGone());
        return self->CachedResult(pRequest);
      })
      ->ThenRunInMainThread(complete)
      ->RecoverInMainThreadWith(fail);
}

// The lookup purges expired chunks again, so data present when the download began may be gone by
// now. If 0 to 9 was cached 29 seconds ago and the reply for 10 to 19 takes 2 seconds, 0 to 9 has
// expired; that gap does not end at 19, so the request fails instead of returning a list with a
// hole at its front.
Participants LeaderboardManager::CachedResult(const LeaderboardDataRequest& pRequest) {
  auto& cache = GetLeaderboardInternalData(pRequest.LeaderboardId).CachedLeaderboardData;
  if (!cache.IsCached(pRequest.Range)) {
    throw std::runtime_error("Leaderboard data for range '" + pRequest.Range.ToString() + "' was expected to be cached.");
  }
  Participants list;
  cache.GetParticipantsForRange(pRequest.Range, list);
  return list;
}

void LeaderboardManager::FinishRequest(const LeaderboardDataRequest& pRequest) {
  // The flag must be cleared first, because TryProcessingNextDataRequest returns at once while it
  // is set and the queue would stand still.
  GetLeaderboardInternalData(pRequest.LeaderboardId).IsDownloading = false;
  TryProcessingNextDataRequest(pRequest.LeaderboardId);
}

void LeaderboardManager::OnRangeReply(const std::string& pLeaderboardId, int32_t pStart, int32_t pCount,
                                      const std::shared_ptr<BaseResponseMessage>& pReply) {
  MessageUtil::ThrowExceptionIfErrorMessage(pReply);
  const auto reply = MessageUtil::ThrowExceptionIfNot<GetLeaderboardRangeNetResponse>(pReply);
  // An empty reply also leaves the participant count as it was, because Total is read further
  // down.
  if (!reply->Standings || reply->Standings->empty()) return;
  Participants list;
  for (const auto& standing : *reply->Standings) {
    // Extra standings would spill into the next chunk. For a gap of 10 to 19, fifteen entries
    // would make a chunk of 10 to 24, and AddCachedRange would then drop a neighbour starting at
    // 20.
    if (static_cast<int64_t>(list.size()) >= pCount) break;
    // The throw comes before anything is stored, so one bad standing leaves the cache and the
    // count unchanged.
    if (!standing.ParticipantId) throw std::runtime_error("A leaderboard standing came without a participant id.");
    list.emplace_back(standing.ParticipantId->Id, standing.Score);
  }
  auto& board = GetLeaderboardInternalData(pLeaderboardId);
  board.CachedLeaderboardData.AddCachedRange(pStart, std::move(list));
  board.ParticipantCount = std::max(reply->Total, board.ParticipantCount);
}

std::shared_ptr<library::ITask<LeaderboardRankScore>> LeaderboardManager::GetPlayerRankScore(const std::string& pLeaderboardId,
                                                                                             int64_t pPlayerId) {
  LeaderboardRankScore cached;
  if (cachedRankScore.TryGetValue(pPlayerId, pLeaderboardId, cached)) {
    const auto age = std::chrono::duration<double>(UtcNow() - cached.CreationTime).count();
    // The comparison is strict and uses fractions of a second: an age of exactly 45.0 is still
    // served, 45.1 is removed and fetched anew.
    if (age > RANK_SCORE_CACHE_TIME_IN_SECS) {
      cachedRankScore.Remove(pPlayerId, pLeaderboardId);
    } else {
      auto done = taskRunner->CreateDummyTask<LeaderboardRankScore>();
      done->Set(cached);
      return done;
    }
  }
  auto result = taskRunner->CreateDummyTask<LeaderboardRankScore>();
  // Calls are not merged: two made before the first reply each send a message, and the later reply
  // overwrites the cached standing.
  auto sent = serverConnection->SendMessageTask(
      std::make_shared<GetLeaderboardStandingNetRequest>(pLeaderboardId, std::to_string(pPlayerId)), false);
  std::weak_ptr<LeaderboardManager> weak = weak_from_this();
  // Errors in handling the reply are caught here and put on the result. The recovery below hangs
  // on the sent task, not on this handler, so it deals with a failed send and the two do not both
  // complete the result.
  sent->ThenRunInMainThread([weak, result, pLeaderboardId, pPlayerId](const std::shared_ptr<BaseResponseMessage>& pReply) {
    try {
      auto self = weak.lock();
      if (!self) std::rethrow_exception(ServiceGone());
      MessageUtil::ThrowExceptionIfErrorMessage(pReply);
      const auto reply = MessageUtil::ThrowExceptionIfNot<GetLeaderboardStandingNetResponse>(pReply);
      // The age counts from the arrival of the reply, not from the sending of the request.
      LeaderboardRankScore score(reply->Rank, reply->Score, reply->PayoutIndex, self->UtcNow());
      self->cachedRankScore.Set(pPlayerId, pLeaderboardId, score);
      result->Set(score);
    } catch (...) {
      result->SetException(std::current_exception());
    }
  });
  sent->RecoverInMainThreadWith([result](std::exception_ptr pError) { Fail(result, pError); });
  return result;
}

// A missing data centre, container, record or current user all end in the same failed task, so
// callers handle this through the task and not through a thrown exception.
std::shared_ptr<library::ITask<LeaderboardRankScore>> LeaderboardManager::GetPlayerRankScore(const std::string& pLeaderboardId) {
  std::shared_ptr<IUserInfo> user;
  if (dataCenter && dataCenter->FindContainer(UserSharedData::KEY)) {
    if (auto record = dataCenter->GetData<UserSharedData>(UserSharedData::KEY)) user = record->CurrentUserInfo();
  }
  if (!user) {
    auto failed = taskRunner->CreateDummyTask<LeaderboardRankScore>();
    failed->SetException(std::make_exception_ptr(std::runtime_error("Cannot find user id")));
    return failed;
  }
  return GetPlayerRankScore(pLeaderboardId, user->Id());
}

std::shared_ptr<library::ITask<std::vector<LeaderboardPayout>>> LeaderboardManager::GetLeaderboardPayout(
    const std::string& pLeaderboardId) {
  auto& board = GetLeaderboardInternalData(pLeaderboardId);
  auto result = taskRunner->CreateDummyTask<std::vector<LeaderboardPayout>>();
  // The optional separates a board not yet fetched from one without payouts. A reply that lacks
  // the list stores an empty vector, and later calls return that without a message.
  if (board.Payouts) {
    result->Set(*board.Payouts);
    return result;
  }
  auto sent = serverConnection->SendMessageTask(std::make_shared<GetLeaderboardPayoutsNetRequest>(pLeaderboardId), false);
  std::weak_ptr<LeaderboardManager> weak = weak_from_this();
  sent->ThenRunInMainThread([weak, result, pLeaderboardId](const std::shared_ptr<BaseResponseMessage>& pReply) {
    try {
      auto self = weak.lock();
      if (!self) std::rethrow_exception(ServiceGone());
      MessageUtil::ThrowExceptionIfErrorMessage(pReply);
      const auto reply = MessageUtil::ThrowExceptionIfNot<GetLeaderboardPayoutsNetResponse>(pReply);
      std::vector<LeaderboardPayout> payouts = reply->Payouts ? *reply->Payouts : std::vector<LeaderboardPayout>{};
      // The board is looked up by id again instead of capturing a reference, which would dangle if
      // the manager were gone. The copy is stored before the vector is moved into the result.
      self->GetLeaderboardInternalData(pLeaderboardId).Payouts = payouts;
      result->Set(std::move(payouts));
    } catch (...) {
      result->SetException(std::current_exception());
    }
  });
  sent->RecoverInMainThreadWith([result](std::exception_ptr pError) { Fail(result, pError); });
  return result;
}

std::shared_ptr<library::ITask<int64_t>> LeaderboardManager::GetLeaderboardParticipantCount(const std::string& pLeaderboardId) {
  auto& board = GetLeaderboardInternalData(pLeaderboardId);
  auto result = taskRunner->CreateDummyTask<int64_t>();
  // Zero stands for unknown, so a board whose Total is 0 is asked again on each call. A standings
  // download also fills the count, which can spare this message.
  if (board.ParticipantCount > 0) {
    result->Set(board.ParticipantCount);
    return result;
  }
  auto sent = serverConnection->SendMessageTask(std::make_shared<GetLeaderboardRangeNetRequest>(pLeaderboardId, 0, 0), false);
  std::weak_ptr<LeaderboardManager> weak = weak_from_this();
  sent->ThenRunInMainThread([weak, result, pLeaderboardId](const std::shared_ptr<BaseResponseMessage>& pReply) {
    try {
      auto self = weak.lock();
      if (!self) std::rethrow_exception(ServiceGone());
      MessageUtil::ThrowExceptionIfErrorMessage(pReply);
      const auto reply = MessageUtil::ThrowExceptionIfNot<GetLeaderboardRangeNetResponse>(pReply);
      auto& board = self->GetLeaderboardInternalData(pLeaderboardId);
      // A standings reply may have raised the count while this request was under way, so the
      // larger value is kept and returned.
      board.ParticipantCount = std::max(reply->Total, board.ParticipantCount);
      result->Set(board.ParticipantCount);
    } catch (...) {
      result->SetException(std::current_exception());
    }
  });
  sent->RecoverInMainThreadWith([result](std::exception_ptr pError) { Fail(result, pError); });
  return result;
}

}  // namespace vyk::quillon
