// The mailbox and the coupon numbers, whose rewards arrive as mails.
'use strict';

const fs = require('fs');
const path = require('path');
const game = require('./gamedata');
const { define, fail, input } = require('./call');
const { loadPlayer, save, newOwned, query, M } = require('./state');
const { grant } = require('./rewards');
const replies = require('./replies');

const COUPON_MAIL_DAYS = 30;
const coupons = JSON.parse(fs.readFileSync(path.join(__dirname, '..', 'data', 'coupons.json'), 'utf8'));
for (const coupon of coupons) {
  if (!game.isKnownItem(coupon.itemNo)) throw new Error(`coupon ${coupon.couponNum} names an unknown item ${coupon.itemNo}`);
}

function current(mails, now) {
  return mails.filter((mail) => !mail.get('timeLimit') || mail.get('timeLimit').getTime() > now * 1000);
}

async function takeMails(player, mails, now) {
  const made = [];
  for (const mail of mails) made.push(...grant(player, mail.get('itemNo'), mail.get('itemCount'), { grade: mail.get('grade') }));
  await save(made);
  await save(player.user);
  await Parse.Object.destroyAll(mails, M);
  return replies.userData(player, now);
}

define('mailBox_getMails', async ({ user, now }) => current(await query('Mail', user), now).map(replies.mail));

define('mailBox_receive', async ({ params, user, now }) => {
  const messageId = input.id(params, 'messageId');
  const player = await loadPlayer(user, now);
  const mail = current(await query('Mail', player.user), now).find((m) => m.id === messageId);
  if (!mail) fail('this mail is gone or has expired');
  return takeMails(player, [mail], now);
});

define('mailBox_receiveAll', async ({ user, now }) => {
  const player = await loadPlayer(user, now);
  return takeMails(player, current(await query('Mail', player.user), now), now);
});

// {accepted: true} and a reward mail, or {accepted: false, reason} for an unknown or used number.
define('getCoupon', async ({ params, user, now }) => {
  const couponNum = input.text(params, 'couponNum', 64).trim().toUpperCase();
  const coupon = coupons.find((c) => c.couponNum === couponNum);
  if (!coupon) return { accepted: false, reason: 'unknown coupon' };
  const player = await loadPlayer(user, now);
  const used = await new Parse.Query('CouponUse').equalTo('owner', player.user).equalTo('couponNum', couponNum).first(M);
  if (used) return { accepted: false, reason: 'coupon already used' };
  // The use is stored before the reward: the database's unique index refuses a second use.
  try {
    await newOwned('CouponUse', player.user, { couponNum }).save(null, M);
  } catch (err) {
    if (err.code === Parse.Error.DUPLICATE_VALUE) return { accepted: false, reason: 'coupon already used' };
    throw err;
  }
  await save(newOwned('Mail', player.user, {
    sender: 'tavi', message: coupon.message, itemNo: coupon.itemNo, itemCount: coupon.itemCount,
    timeLimit: new Date((now + COUPON_MAIL_DAYS * game.DAY_SECONDS) * 1000),
  }));
  return { accepted: true, itemNo: coupon.itemNo, itemCount: coupon.itemCount };
});
