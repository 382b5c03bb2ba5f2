// Development only, and only with the master key: {userId, cash} sets that
// player's diamonds, so tests can stand a player at the edge of a price.
'use strict';

const { badInput } = require('./call');

Parse.Cloud.define('devSetCash', async (request) => {
  if (!request.master) throw new Parse.Error(Parse.Error.OPERATION_FORBIDDEN, 'master key required');
  const { userId, cash } = request.params || {};
  if (typeof userId !== 'string' || !/^[A-Za-z0-9]{1,32}$/.test(userId) || !Number.isInteger(cash) || cash < 0) {
    badInput('userId and cash (>= 0) are required');
  }
  const user = await new Parse.Query(Parse.User).get(userId, { useMasterKey: true });
  user.set('cash', cash);
  await user.save(null, { useMasterKey: true });
  return { cash };
});
