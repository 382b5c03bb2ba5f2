// Every call that credits or spends, sent twice at the same moment by one
// player, first both to one server instance, then one to each of two
// instances over the one database: what may happen once happens once, and
// the player's state afterwards is what the accepted reply said.
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const { Client, newPlayer, instances } = require('./devserver_client');

const CLEAR = { earnedGold: 0, earnedExp: 0, gotItems: [], handBonus: false, gradeCount: 0, itemExpBonus: 0 };

async function user(player) {
  return (await player.call('getUser_client')).user;
}

// Sends the call from both twins at once; the replies as {ok, result | error}.
function race(twins, name, params) {
  return Promise.all(twins.map((twin) => twin.attempt(name, params)));
}

function acceptedOnce(replies) {
  const accepted = replies.filter((r) => r.ok);
  assert.equal(accepted.length, 1, `exactly one of ${JSON.stringify(replies).slice(0, 400)}`);
  return accepted[0].result;
}

// Each case: prepare(player) → params (or a function of the run), the call, and check(before, after, replies).
const CASES = [
  {
    name: 'endGame pays a clear once',
    prepare: async (p) => { await p.call('startGame', { stageId: 1001 }); return { stageId: 1001, ...CLEAR, earnedGold: 40 }; },
    call: 'endGame',
    check: (before, after, replies) => {
      const clear = acceptedOnce(replies);
      assert.equal(after.gold, before.gold + clear.earnedGold);
      assert.equal(after.currentCharacterPointer.exp + 0, clear.charExp);
    },
  },
  {
    name: 'mailBox_receive pays one mail once',
    prepare: async (p) => ({ messageId: (await p.call('mailBox_getMails')).find((m) => m.itemNo === 10001).objectId }),
    call: 'mailBox_receive',
    check: (before, after, replies) => { acceptedOnce(replies); assert.equal(after.gold, before.gold + 500); },
  },
  {
    name: 'mailBox_receiveAll pays every mail once',
    prepare: async () => ({}),
    call: 'mailBox_receiveAll',
    check: (before, after, replies, mails) => {
      // The second may find an empty mailbox and succeed paying nothing.
      const paid = mails.filter((m) => m.itemNo === 10001).reduce((s, m) => s + m.itemCount, 0);
      assert.ok(replies.some((r) => r.ok));
      assert.equal(after.gold, before.gold + paid);
    },
  },
  {
    name: 'getCoupon is accepted once',
    prepare: async () => ({ couponNum: 'OSTRAVINE2027' }),
    call: 'getCoupon',
    check: (before, after, replies, mails, mailsAfter) => {
      assert.deepEqual(replies.map((r) => r.ok && r.result.accepted).sort(), [false, true]);
      assert.equal(mailsAfter.length, mails.length + 1);
    },
  },
  {
    name: 'randomBox_twitter gives one box a day',
    prepare: async () => ({}),
    call: 'randomBox_twitter',
    check: (before, after, replies, mails, mailsAfter, bag) => { acceptedOnce(replies); assert.equal(bag.after, bag.before + 1); },
  },
  {
    name: 'getFreeGift pays once per cool-down',
    prepare: async () => ({ giftNum: 1 }),
    call: 'getFreeGift',
    check: (before, after, replies) => { acceptedOnce(replies); assert.equal(after.gold, before.gold + 500); },
  },
  {
    name: 'unlockDiaryWithCash charges once',
    prepare: async () => ({ diaryId: 2 }),
    call: 'unlockDiaryWithCash',
    check: (before, after, replies) => { acceptedOnce(replies); assert.equal(after.cash, before.cash - 30); },
  },
  {
    name: 'openCharacter opens and charges once',
    prepare: async (p) => { await p.setCash(1000); return { openCode: 20003 }; },
    call: 'openCharacter',
    check: (before, after, replies) => { acceptedOnce(replies); assert.equal(after.cash, 1000 - 300); assert.equal(after.char20003.code, 20003); },
  },
  {
    name: 'sellEquipment pays for one item once',
    prepare: async (p) => ({ equipId: p.state.equipment.find((e) => e.equipNo === 31002).objectId }),
    call: 'sellEquipment',
    check: (before, after, replies, mails, mailsAfter, bag) => {
      const sold = acceptedOnce(replies);
      assert.equal(after.gold, sold.gold);
      assert.equal(bag.after, bag.before - 1);
    },
  },
  {
    name: 'reinforceEquipment spends a material once',
    prepare: async (p) => ({
      equipId: p.state.equipment.find((e) => e.equipNo === 31001).objectId,
      materialIds: [p.state.equipment.find((e) => e.equipNo === 31002).objectId],
    }),
    call: 'reinforceEquipment',
    check: (before, after, replies, mails, mailsAfter, bag) => {
      const done = acceptedOnce(replies);
      assert.equal(after.gold, done.gold);
      assert.equal(bag.after, bag.before - 1);
    },
  },
  {
    name: 'lvPkgReceive pays a package step once',
    prepare: async (p) => { await p.call('lvPkgPurchase'); return { productId: 1 }; },
    call: 'lvPkgReceive',
    check: (before, after, replies) => {
      acceptedOnce(replies);
      assert.equal(after.cash, before.cash + 100);
      assert.equal(after.currentCharacterPointer.package_lv, 2);
    },
  },
  {
    name: 'goldPurchase never spends diamonds the player does not have',
    prepare: async (p) => { await p.setCash((await p.table('buygoldinfo'))[0].dia); return { count: 1 }; },
    call: 'goldPurchase',
    check: (before, after, replies) => { const bought = acceptedOnce(replies); assert.equal(after.cash, 0); assert.equal(after.gold, bought.gold); },
  },
  {
    name: 'staminaPurchase never spends diamonds the player does not have',
    prepare: async (p) => { await p.setCash(20); return { productId: 1 }; },
    call: 'staminaPurchase',
    check: (before, after, replies) => { const bought = acceptedOnce(replies); assert.equal(after.cash, 0); assert.equal(after.stamina, bought.stamina); },
  },
  {
    name: 'expandInventory grows the bag once for its price',
    prepare: async (p) => { await p.setCash(50); return {}; },
    call: 'expandInventory',
    check: (before, after, replies) => { acceptedOnce(replies); assert.equal(after.cash, 0); assert.equal(after.currentCharacterPointer.maxInventoryCount, 40); },
  },
  {
    name: 'resetStageRunCount charges one reset',
    prepare: async (p) => { await p.call('startGame', { stageId: 1001 }); return { stageId: 1001 }; },
    call: 'resetStageRunCount',
    check: (before, after, replies) => {
      const reset = acceptedOnce(replies);
      assert.equal(after.cash, reset.cash);
      assert.equal(after.currentCharacterPointer.stages.find((r) => r.stageId === 1001).reset, 1);
    },
  },
  {
    name: 'cashPurchase credits a receipt once; the re-send is answered as already credited',
    prepare: async () => ({ productId: 2, receipt: `development-receipt:twice:${Date.now()}-${Math.random()}` }),
    call: 'cashPurchase',
    check: (before, after, replies) => {
      assert.ok(replies.every((r) => r.ok), JSON.stringify(replies));
      assert.deepEqual(replies.map((r) => r.result.alreadyCredited === true).sort(), [false, true]);
      assert.equal(after.cash, before.cash + 66);
    },
  },
];

async function bagSize(player) {
  return (await player.call('getUser_client')).equipment.length;
}

const SPREADS = [['one instance', () => [instances[0], instances[0]]], ['two instances', () => instances.slice(0, 2)]];

for (const [label, endpoints] of SPREADS) {
  test(`double sends of one player (${label})`, { skip: endpoints().length < 2 && 'one instance runs' }, async (t) => {
    await Promise.all(CASES.map((c) => t.test(c.name, async () => {
      const [a, b] = endpoints();
      const player = await newPlayer({ endpoint: a });
      const params = await c.prepare(player);
      const before = await user(player);
      const mails = await player.call('mailBox_getMails');
      const bag = { before: await bagSize(player) };
      const replies = await race([player, player.on(b)], c.call, params);
      const after = await user(player);
      bag.after = await bagSize(player);
      c.check(before, after, replies, mails, await player.call('mailBox_getMails'), bag);
    })));
  });

  test(`a new account's first two log-ins at once make one account (${label})`, { skip: endpoints().length < 2 && 'one instance runs' }, async () => {
    const [a, b] = endpoints();
    const player = new Client(a);
    await player.signUpAndLogIn();
    const replies = await race([player, player.on(b)], 'afterLogin', {});
    assert.ok(replies.every((r) => r.ok), JSON.stringify(replies).slice(0, 300));
    const state = await player.call('getUser_client');
    assert.equal(state.equipment.length, 4);
    assert.deepEqual(Object.keys(state.user).filter((k) => /^char\d+$/.test(k)), ['char20001']);
    // The starter's four current mails and one attendance mail, once.
    assert.equal((await player.call('mailBox_getMails')).length, 5);
  });
}
